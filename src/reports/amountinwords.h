#pragma once

#include "data/money.h"

#include <QString>

// An amount written out in Turkish words for a printed promissory note, with no blanks between
// the words: "BİNİKİYÜZELLİ.LİRA/YETMİŞBEŞ.KRŞ " for 1.250,75 (the final blank belongs to the
// form). The kuruş are rounded as the printed figure is, so 10,995 reads as eleven lira; a
// negative amount reads "EKSİ" before the words of its size.
QString amountInWords(Money amount);
