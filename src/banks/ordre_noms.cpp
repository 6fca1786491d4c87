#include "banks/ordre_noms.h"

#include <algorithm>
#include <vector>

namespace {

QChar lettre_de_base(QChar c)
{
    if (c.unicode() < 0x80)
        return c;
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    return d.isEmpty() ? c : d.at(0);
}

// Ends each value in a line's key: lower than any character of a value.
constexpr char16_t FIN_VALEUR = 1;

} // namespace

QString cle_francaise(const QString &texte)
{
    bool ascii_majuscule = true;
    for (const QChar c : texte)
        if (c.unicode() >= 0x80 || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))) {
            ascii_majuscule = false;
            break;
        }
    if (ascii_majuscule)
        return texte;
    QString cle;
    cle.reserve(texte.size() + 2);
    for (const QChar c : texte) {
        const QChar u = c.toUpper();
        if (u == QChar(0x152)) // Œ
            cle.append(QLatin1String("OE"));
        else if (u == QChar(0xC6)) // Æ
            cle.append(QLatin1String("AE"));
        else
            cle.append(lettre_de_base(u));
    }
    return cle;
}

int compare_noms(const QString &a, const QString &b)
{
    if (const int c = cle_francaise(a).compare(cle_francaise(b)))
        return c;
    return a.compare(b);
}

QString cle_ligne_par_nom(const lineAdherent &ligne)
{
    using namespace champ_adherent;
    QString cle;
    cle.reserve(160);
    for (int v = nom; v <= Reprise; ++v) {
        cle += cle_francaise(ligne.valeur(v));
        cle += QChar(FIN_VALEUR);
    }
    for (int v = nom; v < ligne.taille(); ++v) {
        cle += ligne.valeurs().at(v);
        cle += QChar(FIN_VALEUR);
    }
    return cle;
}

void trie_par_cles(banque_adherents &banque, const std::function<QString(const lineAdherent &)> &cle)
{
    struct Entree
    {
        QString cle;
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(size_t(banque.size()));
    for (int i = 0; i < banque.size(); ++i)
        entrees.push_back({cle(banque.at(i)), i});
    std::stable_sort(entrees.begin(), entrees.end(), [](const Entree &a, const Entree &b) { return a.cle < b.cle; });
    banque_adherents triee;
    triee.reserve(banque.size());
    for (const Entree &e : entrees)
        triee.append(std::move(banque[e.i]));
    banque = std::move(triee);
}

void trie_par_nom(banque_adherents &banque) { trie_par_cles(banque, cle_ligne_par_nom); }
