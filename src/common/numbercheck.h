#pragma once

#include <initializer_list>

class DecimalEdit;

// The check a screen makes before it writes anything: every money and number box it reads
// must hold a number. The first box that does not gets one message naming its caption and
// the text it holds, and the focus; the answer is then false and nothing may be written.
bool numberBoxesRead(std::initializer_list<DecimalEdit*> boxes);
