#include "banks/cle_recherche.h"

#include "banks/caracteres_banque.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace {

// The letters Unicode gives no decomposition to their base letter.
const char *cle_base_sans_decomposition(char32_t c)
{
    switch (c) {
    case 0x152: case 0x153: return "OE"; // Œ œ
    case 0xC6: case 0xE6: return "AE";   // Æ æ
    case 0xD8: case 0xF8: return "O";    // Ø ø
    case 0x141: case 0x142: return "L";  // Ł ł
    case 0x110: case 0x111: case 0xD0: case 0xF0: return "D"; // Đ đ Ð ð
    case 0x126: case 0x127: return "H";  // Ħ ħ
    case 0x166: case 0x167: return "T";  // Ŧ ŧ
    case 0xDF: case 0x1E9E: return "SS"; // ß ẞ
    case 0xDE: case 0xFE: return "TH";   // Þ þ
    case 0x131: return "I";              // ı
    case 0x197: case 0x268: return "I";  // Ɨ ɨ
    case 0x1B5: case 0x1B6: return "Z";  // Ƶ ƶ
    case 0x180: case 0x243: return "B";  // ƀ Ƀ
    default: return nullptr;
    }
}

// Whether a mark is one a script writes or leaves out at will, so that a
// name is the same name with or without it, whatever it sits on: the vowel
// signs of Arabic (harakat, the small alef above) and of Hebrew (niqqud, the
// dagesh, the shin and sin dots, the cantillation marks). The hamza and the
// madda are not among them: أ, ئ and آ are other letters than ا and ي (هانئ is
// not هاني).
bool marque_facultative(char32_t c)
{
    return (c >= 0x064B && c <= 0x0652) || (c >= 0x0656 && c <= 0x065E) || c == 0x0670 // Arabic
        || (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 || c == 0x05C2 || c == 0x05C4
        || c == 0x05C5 || c == 0x05C7; // Hebrew
}

// Whether `c` is a Cyrillic vowel, on which an acute or a grave accent only
// shows the stress.
bool voyelle_cyrillique(char32_t c)
{
    return c < 0x10000 && QStringView(u"АЕЄИІОУЫЭЮЯаеєиіоуыэюя").contains(QChar(char16_t(c)));
}

// Whether the mark `marque` on `porteur` (0 at the start of a text) is
// dropped from a key: every mark on a letter of Latin and Greek, whose
// accented letters have a base letter (É is E, Ά is Α), and on a character of
// no script (a blank, a digit, a sign), which makes no letter. In Cyrillic,
// the dots of Ё (written Е in most Russian texts) and the stress accents on a
// vowel; its other marks make another letter (Й is not И, Ї is not І, Ў is
// not У, Ќ is not К). A mark on a letter of another script makes another
// letter of it (the voicing mark of kana, the vowel signs of Devanagari, the
// tone marks of Thai) and is kept, but for the marks written at will
// (marque_facultative).
bool marque_retiree(char32_t porteur, char32_t marque)
{
    if (marque_facultative(marque) || porteur == 0 || !QChar::isLetter(porteur))
        return true;
    switch (QChar::script(porteur)) {
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Common:
        return true;
    case QChar::Script_Cyrillic:
        if (marque == 0x0308)
            return porteur == 0x0415 || porteur == 0x0435; // Ё ё
        return (marque == 0x0301 || marque == 0x0300) && voyelle_cyrillique(porteur);
    default:
        return false;
    }
}

// The sign a French keyboard types for an apostrophe or a dash written
// otherwise: ’ ‘ ‛ ʼ ʻ ′ are ', the grave accent ` and the spacing acute ´
// too (´ taken before decomposition) with their letter forms ˋ and ˊ; every
// dash (‐ ‑ – — and the like), the hyphen bullet ⁃ and the minus sign are -;
// 0 for another character. A Windows-1252 export gives ’, – and ` for its
// bytes 0x92, 0x96 and 0x60.
char16_t signe_tape(char32_t c)
{
    switch (c) {
    case 0x2018: case 0x2019: case 0x201B: // ‘ ’ ‛
    case 0x2032: case 0x2035:              // ′ ‵
    case 0x02B9: case 0x02BB: case 0x02BC: case 0x02BD: // ʹ ʻ ʼ ʽ
    case 0x0060: case 0x02CA: case 0x02CB: // ` ˊ ˋ
        return u'\'';
    case 0x2212: case 0x2043: // − ⁃
        return u'-';
    default:
        return QChar::category(c) == QChar::Punctuation_Dash ? u'-' : 0;
    }
}

// Whether the character at `i` of `texte` is a blank that a key leaves out:
// one beside an apostrophe or a dash, which join the words on either side
// (« SAINT - ELOI » is « SAINT-ELOI », « D ’ARC » is « D'ARC »). What stands
// before `debut` is not looked at.
bool blanc_colle(QStringView texte, qsizetype i, qsizetype debut = 0)
{
    const auto signe = [](QChar c) { return c == u'\'' || c == u'-'; };
    return texte.at(i) == u' '
        && ((i > debut && signe(texte.at(i - 1))) || (i + 1 < texte.size() && signe(texte.at(i + 1))));
}

// Takes the blanks beside an apostrophe or a dash out of `cle` from `debut`
// on. A key holds no two blanks in a row, so the character before a blank
// looked at is the one the text had there.
void colle_signes(QString &cle, qsizetype debut)
{
    qsizetype j = debut;
    for (qsizetype i = debut; i < cle.size(); ++i)
        if (!blanc_colle(cle, i, debut))
            cle[j++] = cle.at(i);
    cle.truncate(j);
}

// The Latin letters and signs read one by one: U+00A0 to U+024F (Latin-1,
// Latin Extended-A and B). Below U+0300 a text has no mark to compose, so a
// text of these under the rule is its own composed form, and its key is the
// keys of its characters end to end.
constexpr char16_t CLE_PREMIER_LATIN = 0xA0;
constexpr char16_t CLE_FIN_LATIN = 0x250;

// The key of each of those characters alone, the general way, made once.
struct CleLatins
{
    std::array<QString, CLE_FIN_LATIN - CLE_PREMIER_LATIN> cles;
    qsizetype plus_longue = 1;
};

const CleLatins &cle_latins()
{
    static const CleLatins latins = [] {
        CleLatins t;
        for (char16_t c = CLE_PREMIER_LATIN; c < CLE_FIN_LATIN; ++c) {
            QString &cle = t.cles[c - CLE_PREMIER_LATIN];
            cle = cle_recherche_generale(QStringView(&c, 1));
            t.plus_longue = std::max(t.plus_longue, cle.size());
        }
        return t;
    }();
    return latins;
}

// Whether a character of a text under the rule stands for itself there and is
// read one by one: printable ASCII, or one of the Latin characters above but
// for the no-break space and the soft hyphen, which the rule takes out or
// makes a blank.
bool cle_caractere_lu_seul(char16_t u)
{
    return (u >= 0x20 && u < 0x7f) || (u > CLE_PREMIER_LATIN && u < CLE_FIN_LATIN && u != 0xAD);
}

// Appends the key of `texte` read character by character; false, `cle` left
// as it was, for a text that is not made only of those characters or that
// holds two spaces in a row (the rule makes them one).
bool ajoute_cle_lettre_par_lettre(QString &cle, QStringView texte)
{
    const qsizetype debut = cle.size();
    // Written in place: one character for each, more room taken when a
    // letter's key is longer.
    cle.resize(debut + texte.size());
    char16_t *premier = reinterpret_cast<char16_t *>(cle.data()) + debut;
    char16_t *p = premier;
    char16_t *fin = p + texte.size();
    char16_t avant = 0;
    // Whether the key holds an apostrophe or a dash, which may take blanks
    // out of it.
    bool signe = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t u = texte.at(i).unicode();
        if (u >= 0x20 && u < 0x7f) {
            if (u == u' ') {
                if (avant == u' ') {
                    cle.truncate(debut);
                    return false;
                }
                avant = u;
                if (p == premier || p[-1] != u' ')
                    *p++ = u' ';
                continue;
            }
            avant = u;
            if (u == u'\'' || u == u'-' || u == u'`') {
                signe = true;
                *p++ = u == u'`' ? u'\'' : u;
                continue;
            }
            *p++ = u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
            continue;
        }
        if (!cle_caractere_lu_seul(u)) {
            cle.truncate(debut);
            return false;
        }
        avant = u;
        // A letter's key may begin with a blank (the spacing accents: ¨ is a
        // blank and an accent), which joins the blank before it.
        QStringView morceau = cle_latins().cles[u - CLE_PREMIER_LATIN];
        if (morceau.startsWith(u' ') && p != premier && p[-1] == u' ')
            morceau = morceau.sliced(1);
        const qsizetype reste = texte.size() - i - 1;
        if (fin - p < morceau.size() + reste) {
            const qsizetype ecrits = p - premier;
            cle.resize(debut + ecrits + morceau.size() + reste * cle_latins().plus_longue);
            premier = reinterpret_cast<char16_t *>(cle.data()) + debut;
            p = premier + ecrits;
            fin = premier + (cle.size() - debut);
        }
        signe = signe || morceau.contains(u'\'') || morceau.contains(u'-');
        p = std::copy(morceau.utf16(), morceau.utf16() + morceau.size(), p);
    }
    cle.truncate(debut + (p - premier));
    if (signe)
        colle_signes(cle, debut);
    return true;
}

} // namespace

QString cle_recherche_generale(QStringView texte)
{
    // The spacing acute, typed for an apostrophe, before decomposition makes
    // it a blank and an accent.
    const QString decompose =
        texte_pour_banque(texte).replace(QChar(0xB4), u'\'').normalized(QString::NormalizationForm_KD);
    QString cle;
    cle.reserve(decompose.size());
    // The character the marks that follow sit on (at the start, nothing).
    char32_t porteur = 0;
    // Whether a mark was kept: the key then holds its letter composed, so
    // that the key of what is typed up to И does not begin that of Й.
    bool marque_gardee = false;
    for (qsizetype i = 0; i < decompose.size(); ++i) {
        char32_t c = decompose.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < decompose.size() && decompose.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), decompose.at(++i).unicode());
        // The Arabic tatweel only stretches a word as it is drawn.
        if (c == 0x0640)
            continue;
        const QChar::Category categorie = QChar::category(c);
        if (categorie == QChar::Mark_NonSpacing || categorie == QChar::Mark_Enclosing) {
            if (marque_retiree(porteur, c))
                continue;
            marque_gardee = true;
        } else if (categorie != QChar::Mark_SpacingCombining) {
            porteur = c;
        }
        if (QChar::isSpace(c)) {
            if (!cle.endsWith(u' '))
                cle.append(u' ');
        } else if (const char *base = cle_base_sans_decomposition(c)) {
            cle.append(QLatin1String(base));
        } else if (const char16_t signe = signe_tape(c)) {
            cle.append(QChar(signe));
        } else if (QChar::requiresSurrogates(c)) {
            cle.append(QChar(QChar::highSurrogate(c)));
            cle.append(QChar(QChar::lowSurrogate(c)));
        } else {
            cle.append(QChar(char16_t(c)));
        }
    }
    colle_signes(cle, 0);
    return marque_gardee ? cle.toUpper().normalized(QString::NormalizationForm_C) : cle.toUpper();
}

bool a_pour_cle(QStringView texte, const QString &cle)
{
    texte = texte.trimmed();
    if (texte.isEmpty() || cle.isEmpty())
        return texte.isEmpty() && cle.isEmpty();
    // A visible ASCII character is its own key, in capitals: most names
    // differ from their first letter on.
    const auto capitale = [](char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u; };
    const char16_t premier = texte.front().unicode();
    if (premier > u' ' && premier <= u'~' && premier != u'`' && capitale(premier) != cle.front().unicode())
        return false;
    // The key of such a text is the text in capitals.
    if (!ascii_sa_propre_cle(texte, false))
        return cle_recherche(texte.toString()).trimmed() == cle;
    if (texte.size() != cle.size())
        return false;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (capitale(texte[i].unicode()) != cle[i].unicode())
            return false;
    return true;
}

void ajoute_cle_recherche(QString &cle, QStringView texte)
{
    if (!ajoute_cle_lettre_par_lettre(cle, texte))
        cle.append(cle_recherche_generale(texte));
}

QString cle_recherche(const QString &texte)
{
    if (ascii_sa_propre_cle(texte))
        return texte;
    QString cle;
    ajoute_cle_recherche(cle, texte);
    return cle;
}

QString cle_cherchee(const QString &texte)
{
    QString cle = cle_recherche(texte);
    qsizetype debut = 0;
    while (debut < cle.size() && cle.at(debut) == u' ')
        ++debut;
    cle.remove(0, debut);
    return cle;
}

bool cle_trouvee(QStringView cle, QStringView cherchee)
{
    if (cle.startsWith(cherchee))
        return true;
    return cherchee.endsWith(u' ') && cle.trimmed() == cherchee.chopped(1);
}

bool ascii_sa_propre_cle(QStringView texte, bool capitales_seules)
{
    if (!ascii_net(texte, capitales_seules))
        return false;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (texte.at(i) == u'`' || blanc_colle(texte, i))
            return false;
    return true;
}

bool ajoute_cle_apres_blanc(QString &cle, QStringView texte)
{
    const qsizetype blanc = cle.size();
    cle.append(u' ');
    ajoute_cle_recherche(cle, texte);
    // The blanks where the two keys meet are one, or none beside an
    // apostrophe or a dash, as in the key of the two texts joined.
    qsizetype debut = blanc;
    while (debut > 0 && cle.at(debut - 1) == u' ')
        --debut;
    qsizetype fin = blanc + 1;
    while (fin < cle.size() && cle.at(fin) == u' ')
        ++fin;
    if (debut == blanc && fin == blanc + 1 && !blanc_colle(cle, blanc))
        return true;
    cle.replace(debut, fin - debut, u' ');
    if (blanc_colle(cle, debut))
        cle.remove(debut, 1);
    return false;
}
