/*
 * Builds Code 128 bar patterns and pictures. The constructor fills the value tables of sets A, B
 * and C. makeCode walks the text, choosing a set symbol by symbol, appends each value's module
 * pattern and sums the check value as it goes. getImage paints that pattern as bars in a one-bit
 * image and saves it, and generate_code is the fixed-size entry for licence numbers.
 */
#include "banks/genere_barcode128.h"

#include "banks/nom_fichier_sur.h"
#include "common/Erreur.h"

#include <QDir>
#include <QImage>

namespace {

// Bar and space widths of each value; the pattern writes them as modules.
const char *const LARGEURS[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "233111"};

constexpr int START_A = 103;
constexpr int START_B = 104;
constexpr int START_C = 105;
constexpr int STOP = 106;
// The two-module bar that closes the symbol after STOP.
const QString FINAL = QStringLiteral("11");

bool chiffre(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// `n` characters from `i`, all digits.
bool chiffres(const QString &texte, qsizetype i, int n)
{
    // Fewer than n characters left counts as not all digits, so a run is never read past the
    // text's end.
    if (i + n > texte.size())
        return false;
    for (int k = 0; k < n; ++k)
        if (!chiffre(texte.at(i + k)))
            return false;
    return true;
}

} // namespace

Code128::Code128()
{
    // Set A holds space to underscore as values 0 to 63 and the control characters 0 to 31 as 64
    // to 95. Set B holds space to 127 as 0 to 95, and set C holds each pair "00" to "99" as its
    // own number.
    for (int c = 32; c < 96; ++c)
        m_A.insert(QString(QChar(c)), c - 32);
    for (int c = 0; c < 32; ++c)
        m_A.insert(QString(QChar(c)), c + 64);
    for (int c = 32; c < 128; ++c)
        m_B.insert(QString(QChar(c)), c - 32);
    for (int v = 0; v < 100; ++v)
        m_C.insert(QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')), v);
    const QList<std::pair<QString, int>> communs{{QStringLiteral("START A"), START_A}, {QStringLiteral("START B"), START_B},
                                                {QStringLiteral("START C"), START_C}, {QStringLiteral("STOP"), STOP},
                                                {QStringLiteral("FNC1"), 102}};
    // The start, stop and FNC1 symbols have one value in all three sets. The set-change and FNC4
    // values differ between sets, as set below.
    for (CharSet *s : {&m_A, &m_B, &m_C})
        for (const auto &[nom, v] : communs)
            s->insert(nom, v);
    m_A.insert(QStringLiteral("FNC3"), 96);
    m_A.insert(QStringLiteral("FNC2"), 97);
    m_A.insert(QStringLiteral("SHIFT"), 98);
    m_A.insert(QStringLiteral("Code C"), 99);
    m_A.insert(QStringLiteral("Code B"), 100);
    m_A.insert(QStringLiteral("FNC4"), 101);
    m_B.insert(QStringLiteral("FNC3"), 96);
    m_B.insert(QStringLiteral("FNC2"), 97);
    m_B.insert(QStringLiteral("SHIFT"), 98);
    m_B.insert(QStringLiteral("Code C"), 99);
    m_B.insert(QStringLiteral("FNC4"), 100);
    m_B.insert(QStringLiteral("Code A"), 101);
    m_C.insert(QStringLiteral("Code B"), 100);
    m_C.insert(QStringLiteral("Code A"), 101);
}

const QStringList &Code128::ValueEncodings()
{
    static const QStringList motifs = [] {
        QStringList m;
        // Each width string alternates bar and space, starting with a bar, and each digit repeats
        // its module that many times: widths 3 then 1 would give "1110".
        for (const char *largeurs : LARGEURS) {
            QString motif;
            bool barre = true;
            for (const char *l = largeurs; *l; ++l, barre = !barre)
                motif += QString(*l - '0', barre ? QLatin1Char('1') : QLatin1Char('0'));
            m.append(motif);
        }
        return m;
    }();
    return motifs;
}

QString Code128::makeCode(const QString &code) const
{
    if (code.isEmpty())
        throw CarreauError(QStringLiteral("Un code-barres ne peut pas être fait d'un texte vide."));
    enum Jeu { Aucun, A, B, C };
    const auto jeu = [this](Jeu j) -> const CharSet & { return j == A ? m_A : j == B ? m_B : m_C; };
    static const QString NOMS[] = {QString(), QStringLiteral("Code A"), QStringLiteral("Code B"), QStringLiteral("Code C")};
    const QStringList &motifs = ValueEncodings();

    QString barres;
    Jeu courant = Aucun;
    int p = 0;
    int somme = 0;
    // p is the weight of the next symbol in the check sum. The start symbol counts once with no
    // weight, and each later symbol, set changes included, counts with its position from 1.
    for (qsizetype i = 0; i < code.size();) {
        const QString c(code.at(i));
        const bool dans_A = m_A.contains(c);
        const bool dans_B = m_B.contains(c);
        if (!dans_A && !dans_B)
            throw CarreauError(QStringLiteral("Le caractère « %1 » ne peut pas figurer dans un code-barres.").arg(c));
        Jeu choisi = courant;
        // Set C is entered only with four digits ahead and kept while two remain. Otherwise B is
        // preferred, A is taken only for a character B lacks, and a character the current set
        // holds keeps that set. Example: "12345" gives START C, "12", "34", then Code B and "5",
        // one digit being too few for C.
        if ((courant != C && chiffres(code, i, 4)) || (courant == C && chiffres(code, i, 2)))
            choisi = C;
        else if (dans_B && courant != B && !(dans_A && courant == A))
            choisi = B;
        else if (dans_A && courant != A && !(dans_B && courant == B))
            choisi = A;
        if (choisi != courant) {
            if (courant == Aucun) {
                const int depart = choisi == A ? START_A : choisi == B ? START_B : START_C;
                barres += motifs.at(depart);
                somme = depart;
            } else {
                // A switch inside the text uses the set-change symbol of the set being left, whose
                // value depends on that set.
                const int bascule = jeu(courant).value(NOMS[choisi]);
                barres += motifs.at(bascule);
                somme += p * bascule;
            }
            courant = choisi;
            ++p;
        }
        // In set C one symbol takes two digits, so i advances by the symbol's length.
        const QString symbole = courant == C ? code.mid(i, 2) : c;
        const int valeur = jeu(courant).value(symbole);
        barres += motifs.at(valeur);
        somme += p * valeur;
        ++p;
        i += symbole.size();
    }
    // Example: "12345678" gives START C 105, then 12×1, 34×2, 56×3 and 78×4, a sum of 665; 665 %
    // 103 = 47 is the check value.
    barres += motifs.at(somme % 103);
    barres += motifs.at(STOP);
    barres += FINAL;
    return barres;
}

QString Code128::nom_fichier(const QString &value, const QString &extension)
{
    return nom_fichier_injectif(value) + QLatin1Char('.') + extension.toLower();
}

void Code128::getImage(const QString &chemin_dossier_CB, const QString &value, int height, const QString &extension,
                       int pixels) const
{
    const QString barres = makeCode(value);
    // Module width and height are held to at least one pixel. The white margin of eight modules
    // lies before the bars only.
    pixels = std::max(1, pixels);
    const int marge = 8 * pixels;
    QImage image(int(barres.size()) * pixels + marge, std::max(1, height), QImage::Format_Mono);
    // Index 0 is white and 1 is black, so fill(0) clears to white and setPixel with 1 draws a bar.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int i = 0; i < barres.size(); ++i)
        if (barres.at(i) == QLatin1Char('1'))
            for (int x = marge + i * pixels; x < marge + (i + 1) * pixels; ++x)
                for (int y = 0; y < image.height(); ++y)
                    image.setPixel(x, y, 1);
    const QString chemin = QDir(chemin_dossier_CB).filePath(nom_fichier(value, extension));
    // The format given to save is the extension in capitals, while the file name uses it in lower
    // case.
    if (!image.save(chemin, extension.toUpper().toLatin1().constData()))
        throw CarreauError(QStringLiteral("Le code-barres %1 n'a pas pu être enregistré.").arg(chemin));
}

void generate_code(const QString &licence, const QString &chemin_dossier_CB)
{
    Code128().getImage(chemin_dossier_CB, licence, 30, QStringLiteral("png"), PIXELS_PAR_MODULE);
}
