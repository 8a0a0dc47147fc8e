#include "reports/amountinwords.h"

#include <array>
#include <cstdint>

namespace {

const std::array<QString, 10> units = {QString(),
                                       QStringLiteral("BİR"),
                                       QStringLiteral("İKİ"),
                                       QStringLiteral("ÜÇ"),
                                       QStringLiteral("DÖRT"),
                                       QStringLiteral("BEŞ"),
                                       QStringLiteral("ALTI"),
                                       QStringLiteral("YEDİ"),
                                       QStringLiteral("SEKİZ"),
                                       QStringLiteral("DOKUZ")};
const std::array<QString, 10> tens = {QString(),
                                      QStringLiteral("ON"),
                                      QStringLiteral("YİRMİ"),
                                      QStringLiteral("OTUZ"),
                                      QStringLiteral("KIRK"),
                                      QStringLiteral("ELLİ"),
                                      QStringLiteral("ALTMIŞ"),
                                      QStringLiteral("YETMİŞ"),
                                      QStringLiteral("SEKSEN"),
                                      QStringLiteral("DOKSAN")};
// From the highest group of three digits to the lowest, which has no name.
const std::array<QString, 6> groupNames = {QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"),
                                           QStringLiteral("MİLYAR"),    QStringLiteral("MİLYON"),
                                           QStringLiteral("BİN"),       QString()};
constexpr size_t thousandsGroup = 4;

// "YÜZ" alone for one hundred, never "BİRYÜZ".
QString hundredsWords(unsigned digit) {
    if (digit == 0)
        return {};
    return (digit == 1 ? QString() : units[digit]) + QStringLiteral("YÜZ");
}

QString groupWords(unsigned group) {
    return hundredsWords(group / 100) + tens[(group / 10) % 10] + units[group % 10];
}

// The words of a whole number of lira; one thousand is "BİN", but 101.000 stays "YÜZBİRBİN".
QString liraWords(std::uint64_t lira) {
    std::array<unsigned, 6> groups{};
    for (int i = 5; i >= 0; --i) {
        groups[static_cast<size_t>(i)] = static_cast<unsigned>(lira % 1000);
        lira /= 1000;
    }
    QString words;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == 0)
            continue;
        const bool thousandAlone = i == thousandsGroup && groups[i] == 1;
        words += (thousandAlone ? QString() : groupWords(groups[i])) + groupNames[i];
    }
    return words;
}

// The size of an amount in whole kuruş, halves rounded away from zero as the printed figure
// is. Taken without a sign, so that the least amount has a size too.
std::uint64_t kurusOf(Money amount) {
    const std::int64_t units = amount.tenThousandths();
    const std::uint64_t size = units < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(units)
                                         : static_cast<std::uint64_t>(units);
    const std::uint64_t perKurus = Money::Scale / 100;
    return size / perKurus + (size % perKurus >= perKurus / 2 ? 1 : 0);
}

} // namespace

QString amountInWords(Money amount) {
    const std::uint64_t kurus = kurusOf(amount);
    const auto kurusPart = static_cast<unsigned>(kurus % 100);
    const QString words = liraWords(kurus / 100) + QStringLiteral(".LİRA/") + tens[kurusPart / 10] +
                          units[kurusPart % 10] + QStringLiteral(".KRŞ ");
    return amount.tenThousandths() < 0 && kurus > 0 ? QStringLiteral("EKSİ") + words : words;
}
