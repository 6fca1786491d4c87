#include "banks/texte_windows1252.h"

#include <QStringDecoder>

namespace {

// Bytes 0x80 to 0x9F; the other bytes are Latin-1.
constexpr char16_t plage80[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The byte of one UTF-16 unit, or -1 when the code page lacks it.
int octet_de(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (plage80[i] == c && c != 0xFFFD)
            return 0x80 + i;
    return -1;
}

} // namespace

QString decode_windows1252(const QByteArray &octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    decode_windows1252(reinterpret_cast<char16_t *>(texte.data()), octets);
    return texte;
}

void decode_windows1252(char16_t *sortie, QByteArrayView octets)
{
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        sortie[i] = b >= 0x80 && b < 0xA0 ? plage80[b - 0x80] : char16_t(b);
    }
}

QByteArray encode_windows1252(const QString &texte)
{
    QByteArray octets;
    octets.reserve(texte.size());
    ajoute_windows1252(octets, texte);
    return octets;
}

void ajoute_windows1252(QByteArray &sortie, QStringView texte)
{
    // One byte per character at most: written in place, then cut to size.
    const qsizetype debut = sortie.size();
    sortie.resize(debut + texte.size());
    sortie.resize(ecrit_windows1252(sortie.data() + debut, texte) - sortie.constData());
}

char *ecrit_windows1252(char *p, QStringView texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        const int b = octet_de(c.unicode());
        if (b >= 0) {
            *p++ = char(b);
            continue;
        }
        // A surrogate pair is one character: one replacement.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            ++i;
        const QString decompose = QString(c).normalized(QString::NormalizationForm_D);
        const int base = decompose.isEmpty() ? -1 : octet_de(decompose.at(0).unicode());
        *p++ = base >= 0 && decompose.size() > 1 ? char(base) : '?';
    }
    return p;
}

QString decode_utf8_ou_windows1252(const QByteArray &octets)
{
    // The decoder drops a leading byte-order mark itself.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texte = utf8(octets);
    return utf8.hasError() ? decode_windows1252(octets) : texte;
}
