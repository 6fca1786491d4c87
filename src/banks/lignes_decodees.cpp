#include "banks/lignes_decodees.h"

#include "banks/texte_windows1252.h"

#include <cstring>

namespace {

// Decodes bytes already known to be valid UTF-8 at `sortie`, which has room
// for one unit a byte; returns the end of what was written.
char16_t *decode_utf8_valide(char16_t *sortie, const quint8 *p, const quint8 *fin)
{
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
            const char32_t c = (b & 0x07) << 18 | (p[1] & 0x3f) << 12 | (p[2] & 0x3f) << 6 | (p[3] & 0x3f);
            *sortie++ = QChar::highSurrogate(c);
            *sortie++ = QChar::lowSurrogate(c);
            p += 4;
        }
    }
    return sortie;
}

} // namespace

LignesDecodees::LignesDecodees(QByteArrayView octets)
    : m_p(octets.data()), m_fin(octets.data() + octets.size()), m_utf8(octets.isValidUtf8())
{
    if (m_utf8 && octets.startsWith("\xef\xbb\xbf"))
        m_p += 3;
}

bool LignesDecodees::suivante()
{
    if (m_p >= m_fin)
        return false;
    ++m_numero;
    const char *fin = m_p;
    while (fin < m_fin && *fin != '\n' && *fin != '\r')
        ++fin;
    const qsizetype n = fin - m_p;
    if (m_ligne.size() < n)
        m_ligne.resize(std::max(n, 2 * m_ligne.size()));
    char16_t *sortie = reinterpret_cast<char16_t *>(m_ligne.data());
    if (m_utf8) {
        m_taille = decode_utf8_valide(sortie, reinterpret_cast<const quint8 *>(m_p), reinterpret_cast<const quint8 *>(fin))
                   - sortie;
    } else {
        decode_windows1252(sortie, QByteArrayView(m_p, n));
        m_taille = n;
    }
    m_p = fin;
    if (m_p < m_fin)
        m_p += *m_p == '\r' && m_p + 1 < m_fin && m_p[1] == '\n' ? 2 : 1;
    return true;
}
