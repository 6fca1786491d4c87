/*
 * Splits bytes into lines decoded to UTF-16 one at a time, reusing one buffer. The constructor
 * picks the encoding once from the whole input and steps over the byte-order mark. UTF-16 is
 * chosen by its mark; otherwise UTF-8 is used when every byte is valid UTF-8, and Windows-1252
 * when not. suivante scans to the next LF or CR, decodes that span into m_ligne and steps over the
 * line end, CRLF as one. pas_du_texte and nb_lignes_au_plus look only at the bytes from the
 * current position and change nothing.
 */
#include "banks/lignes_decodees.h"

#include "banks/texte_windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Decodes bytes already known to be valid UTF-8 at `sortie`, which has room
// for one unit a byte; returns the end of what was written.
char16_t *decode_utf8_valide(char16_t *sortie, const quint8 *p, const quint8 *fin)
{
    // The whole input was checked as valid UTF-8, so the lead byte alone gives the sequence length
    // and continuation bytes are not checked.
    while (p < fin) {
        const char32_t b = *p;
        if (b < 0x80) {
            *sortie++ = char16_t(b);
            ++p;
        } else if (b < 0xe0) {
            *sortie++ = char16_t((b & 0x1f) << 6 | (p[1] & 0x3f));
            p += 2;
        } else if (b < 0xf0) {
            *sortie++ = char16_t((b & 0x0f) << 12 | (p[1] & 0x3f) << 6 | (p[2] & 0x3f));
            p += 3;
        } else {
            // Four bytes give a surrogate pair of two units, so one unit per byte is always enough
            // room.
            const char32_t c = (b & 0x07) << 18 | (p[1] & 0x3f) << 12 | (p[2] & 0x3f) << 6 | (p[3] & 0x3f);
            *sortie++ = QChar::highSurrogate(c);
            *sortie++ = QChar::lowSurrogate(c);
            p += 4;
        }
    }
    return sortie;
}

LignesDecodees::Codage codage_de(QByteArrayView octets)
{
    if (octets.startsWith("\xff\xfe"))
        return LignesDecodees::Codage::Utf16LE;
    if (octets.startsWith("\xfe\xff"))
        return LignesDecodees::Codage::Utf16BE;
    // A single invalid byte anywhere makes the whole input Windows-1252.
    return octets.isValidUtf8() ? LignesDecodees::Codage::Utf8 : LignesDecodees::Codage::Windows1252;
}

char16_t unite(const char *p, bool petit_boutiste)
{
    const auto a = quint8(p[0]);
    const auto b = quint8(p[1]);
    // Example: the bytes 0x41 0x00, little-endian, give U+0041.
    return petit_boutiste ? char16_t(a | b << 8) : char16_t(a << 8 | b);
}

bool fin_de_ligne(char16_t u) { return u == u'\n' || u == u'\r'; }

} // namespace

LignesDecodees::LignesDecodees(QByteArrayView octets)
    : m_p(octets.data()), m_fin(octets.data() + octets.size()), m_codage(codage_de(octets))
{
    if (m_codage == Codage::Utf16LE || m_codage == Codage::Utf16BE) {
        m_p += 2;
        // Example: 9 bytes hold the 2-byte mark and 7 bytes more; the last byte is dropped,
        // leaving 3 units.
        m_fin -= (m_fin - m_p) % 2; // a last odd byte is no character
    } else if (m_codage == Codage::Utf8 && octets.startsWith("\xef\xbb\xbf")) {
        // The UTF-8 mark is dropped only when the whole input is valid UTF-8.
        m_p += 3;
    }
}

bool LignesDecodees::pas_du_texte() const
{
    if (m_codage == Codage::Utf16LE || m_codage == Codage::Utf16BE)
        return false;
    const QByteArrayView debut(m_p, std::min<qsizetype>(m_fin - m_p, 65536));
    // At least one NUL in eight bytes of the first 64 KiB means the input is not text. Example: 13
    // NULs in 100 bytes, and 104 ≥ 100. Empty input is never refused.
    return debut.count('\0') * 8 >= debut.size() && !debut.isEmpty();
}

qsizetype LignesDecodees::nb_lignes_au_plus() const
{
    if (m_codage == Codage::Utf16LE || m_codage == Codage::Utf16BE) {
        const bool pb = m_codage == Codage::Utf16LE;
        qsizetype n = 1;
        for (const char *p = m_p; p < m_fin; p += 2) {
            const char16_t u = unite(p, pb);
            // Counts breaks as suivante does, LF or a CR not followed by LF, from 1, so input
            // ending with a line end counts one line more than suivante returns.
            n += u == u'\n' || (u == u'\r' && (p + 2 >= m_fin || unite(p + 2, pb) != u'\n'));
        }
        return n;
    }
    qsizetype n = 1;
    for (const char *p = m_p; p < m_fin; ++p)
        n += *p == '\n' || (*p == '\r' && (p + 1 == m_fin || p[1] != '\n'));
    return n;
}

bool LignesDecodees::suivante()
{
    if (m_p >= m_fin)
        return false;
    // Counts the lines returned, from 1.
    ++m_numero;
    if (m_codage == Codage::Utf16LE || m_codage == Codage::Utf16BE) {
        // Units as they stand: a surrogate half alone is the caller's to drop.
        const bool pb = m_codage == Codage::Utf16LE;
        const char *fin = m_p;
        while (fin < m_fin && !fin_de_ligne(unite(fin, pb)))
            fin += 2;
        m_taille = (fin - m_p) / 2;
        if (m_ligne.size() < m_taille)
            m_ligne.resize(std::max(m_taille, 2 * m_ligne.size()));
        char16_t *sortie = reinterpret_cast<char16_t *>(m_ligne.data());
        for (const char *p = m_p; p < fin; p += 2)
            *sortie++ = unite(p, pb);
        m_p = fin;
        if (m_p < m_fin)
            m_p += unite(m_p, pb) == u'\r' && m_p + 2 < m_fin && unite(m_p + 2, pb) == u'\n' ? 4 : 2;
        return true;
    }
    const char *fin = m_p;
    while (fin < m_fin && *fin != '\n' && *fin != '\r')
        ++fin;
    const qsizetype n = fin - m_p;
    if (m_ligne.size() < n)
        m_ligne.resize(std::max(n, 2 * m_ligne.size()));
    char16_t *sortie = reinterpret_cast<char16_t *>(m_ligne.data());
    if (m_codage == Codage::Utf8) {
        // UTF-8 can give fewer units than bytes, so the length comes from where writing ended.
        m_taille = decode_utf8_valide(sortie, reinterpret_cast<const quint8 *>(m_p), reinterpret_cast<const quint8 *>(fin))
                   - sortie;
    } else {
        decode_windows1252(sortie, QByteArrayView(m_p, n));
        // Windows-1252 gives one unit per byte.
        m_taille = n;
    }
    m_p = fin;
    if (m_p < m_fin)
        m_p += *m_p == '\r' && m_p + 1 < m_fin && m_p[1] == '\n' ? 2 : 1;
    return true;
}
