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

int compare_francais(const QString &a, const QString &b)
{
    if (const int c = cle_francaise(a).compare(cle_francaise(b)))
        return c;
    return a.compare(b);
}

void init_critere_ordination(banque_adherents &banque, int id)
{
    // One key per line, compared as text: the column's key, then the French
    // keys of the values from the name on, then those values as stored, each
    // ended by a character lower than any in the values.
    constexpr int VALEURS_DEPARTAGE = Reprise + 1;
    const QChar fin(1);
    struct Entree
    {
        QString cle;
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(size_t(banque.size()));
    for (int i = 0; i < banque.size(); ++i) {
        const lineAdherent &l = banque.at(i);
        QString cle;
        cle.reserve(160);
        CleNombre nombre;
        bool par_nombre = false;
        if (id == Naissance) {
            nombre = cle_date(l.valeur(Naissance));
            par_nombre = true;
        } else if (id == Licence || id == Num_comite || id == Num_club) {
            nombre = cle_nombre(l.valeur(id));
            par_nombre = true;
        }
        if (par_nombre) {
            cle += QLatin1Char(char('0' + nombre.genre));
            cle += QStringLiteral("%1").arg(nombre.nombre, 19, 10, QLatin1Char('0'));
            if (nombre.genre == 1)
                cle += l.valeur(id);
        } else if (id >= nom && id <= Nom_Club) {
            cle += cle_francaise(l.valeur(id));
        }
        cle += fin;
        for (int v = nom; v < VALEURS_DEPARTAGE; ++v) {
            cle += cle_francaise(l.valeur(v));
            cle += fin;
        }
        for (int v = nom; v < l.taille(); ++v) {
            cle += l.valeurs().at(v);
            cle += fin;
        }
        entrees.push_back({std::move(cle), i});
    }
    std::stable_sort(entrees.begin(), entrees.end(), [](const Entree &a, const Entree &b) { return a.cle < b.cle; });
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
