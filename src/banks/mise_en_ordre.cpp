#include "banks/mise_en_ordre.h"

#include "banks/index_noms.h"

#include <algorithm>
#include <vector>


void mise_en_ordre_par_nom(banque_adherents &banque)
{
    // The index's order: by the values from the name on.
    trie_ordre_index(banque);
    for (lineAdherent &ligne : banque) {
        // A line too short to hold a row colour is drawn "ivory" already.
        if (ligne.taille() > champ_adherent::coul_case)
            ligne.met(champ_adherent::coul_case, QStringLiteral("ivory"));
    }
    numerote_banque(banque);
}

void numerote_banque(banque_adherents &banque)
{
    for (qsizetype i = 0; i < banque.size(); ++i)
        banque[i].metEntier(champ_adherent::rang, i + 1);
}

namespace {

using namespace champ_adherent;

QChar lettre_de_base(QChar c)
{
    if (c.unicode() < 0x80)
        return c;
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    return d.isEmpty() ? c : d.at(0);
}

// A number key: empty gives 0; a value not made of digits comes after every
// number.
struct CleNombre
{
    int genre = 0; // 0: a number (or empty), 1: not a number
    qint64 nombre = 0;
};

CleNombre cle_nombre(const QString &valeur)
{
    const QString v = valeur.trimmed();
    if (v.isEmpty())
        return {};
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < 0)
        return {1, 0};
    return {0, n};
}

// Birth date as year × 10000 + month × 100 + day; 0 when empty; a date of
// another form after every date.
CleNombre cle_date(const QString &valeur)
{
    const QString v = valeur.trimmed();
    if (v.isEmpty())
        return {};
    const QStringList parts = v.split(QLatin1Char('/'));
    bool ok1 = false, ok2 = false, ok3 = false;
    if (parts.size() == 3 && parts.at(0).size() == 2 && parts.at(1).size() == 2 && parts.at(2).size() == 4) {
        const int j = parts.at(0).toInt(&ok1);
        const int m = parts.at(1).toInt(&ok2);
        const int a = parts.at(2).toInt(&ok3);
        if (ok1 && ok2 && ok3)
            return {0, qint64(a) * 10000 + m * 100 + j};
    }
    return {1, 0};
}

// The line's values from the name on, each as a French key and as stored.
int compare_lignes(const lineAdherent &a, const lineAdherent &b, const QList<QString> &cles_a,
                   const QList<QString> &cles_b)
{
    const qsizetype n = std::max(a.taille(), b.taille());
    for (qsizetype i = 1; i < n; ++i) {
        if (i < cles_a.size() && i < cles_b.size())
            if (const int c = cles_a.at(i).compare(cles_b.at(i)))
                return c;
        if (const int c = a.valeur(int(i)).compare(b.valeur(int(i))))
            return c;
    }
    return 0;
}

} // namespace

QString cle_francaise(const QString &texte)
{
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

int compare_francais(const QString &a, const QString &b)
{
    if (const int c = cle_francaise(a).compare(cle_francaise(b)))
        return c;
    return a.compare(b);
}

void init_critere_ordination(banque_adherents &banque, int id)
{
    struct Entree
    {
        CleNombre nombre;
        QString texte;       // the French key of a text column
        QList<QString> cles; // the French keys of the first values, for ties
        int i;
    };
    constexpr int VALEURS_DEPARTAGE = Reprise + 1;
    std::vector<Entree> entrees;
    entrees.reserve(size_t(banque.size()));
    for (int i = 0; i < banque.size(); ++i) {
        const lineAdherent &l = banque.at(i);
        Entree e{{}, {}, {}, i};
        e.cles.reserve(VALEURS_DEPARTAGE);
        for (int v = 0; v < VALEURS_DEPARTAGE; ++v)
            e.cles.append(v == 0 ? QString() : cle_francaise(l.valeur(v)));
        switch (id) {
        case Naissance:
            e.nombre = cle_date(l.valeur(Naissance));
            if (e.nombre.genre == 1)
                e.texte = l.valeur(Naissance);
            break;
        case Licence:
        case Num_comite:
        case Num_club:
            e.nombre = cle_nombre(l.valeur(id));
            if (e.nombre.genre == 1)
                e.texte = l.valeur(id);
            break;
        default:
            if (id >= nom && id <= Nom_Club)
                e.texte = e.cles.at(id);
            break;
        }
        entrees.push_back(std::move(e));
    }
    std::stable_sort(entrees.begin(), entrees.end(), [&banque](const Entree &a, const Entree &b) {
        if (a.nombre.genre != b.nombre.genre)
            return a.nombre.genre < b.nombre.genre;
        if (a.nombre.nombre != b.nombre.nombre)
            return a.nombre.nombre < b.nombre.nombre;
        if (const int c = a.texte.compare(b.texte))
            return c < 0;
        return compare_lignes(banque.at(a.i), banque.at(b.i), a.cles, b.cles) < 0;
    });
    banque_adherents triee;
    triee.reserve(banque.size());
    for (const Entree &e : entrees)
        triee.append(std::move(banque[e.i]));
    banque = std::move(triee);

    const int chiffres = id == Licence ? 8 : id == Num_comite ? 3 : id == Num_club ? 4 : 0;
    for (lineAdherent &l : banque) {
        if (l.taille() > coul_case)
            l.met(coul_case, QStringLiteral("ivory"));
        if (chiffres > 0) {
            const CleNombre n = cle_nombre(l.valeur(id));
            if (n.genre == 0 && !l.valeur(id).trimmed().isEmpty())
                l.met(id, QStringLiteral("%1").arg(n.nombre, chiffres, 10, QLatin1Char('0')));
        }
    }
    numerote_banque(banque);
}
