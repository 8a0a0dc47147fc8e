#pragma once

class QUrl;

// The maker's web pages, opened in the default web browser. Their addresses are in the
// configuration file ([Web] Site and [Web] Yardim); an unset or non-web address opens
// nothing and answers false.
enum class WebPage { Site, Help };

bool openWebPage(WebPage page);

// Opens web addresses in the default browser. The program opens them through the desktop;
// tests install one that records the address instead.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QUrl& address) = 0;
};
// Installs an opener for the whole run (the caller keeps ownership); nullptr restores the
// desktop's.
void installLinkOpener(LinkOpener* replacement);

// Opens an http or https address; any other address opens nothing and answers false.
bool openWebAddress(const QUrl& address);
