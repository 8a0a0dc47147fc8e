#pragma once

// The maker's web pages, opened in the default web browser. Their addresses are in the
// configuration file ([Web] Site and [Web] Yardim); an unset or non-web address opens
// nothing and answers false.
enum class WebPage { Site, Help };

bool openWebPage(WebPage page);
