#include "banks/mise_en_ordre.h"

void mise_en_ordre_par_nom(banque_adherents &banque) { init_critere_ordination(banque, champ_adherent::nom); }

void numerote_banque(banque_adherents &banque)
{
    for (qsizetype i = 0; i < banque.size(); ++i)
        banque[i].metEntier(champ_adherent::rang, i + 1);
}

namespace {

using namespace champ_adherent;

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

void init_critere_ordination(banque_adherents &banque, int id)
{
    // One key per line, compared as text: the column's key, then the line's
    // key in the order of names.
    trie_par_cles(banque, [id](const lineAdherent &l) {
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
        cle += QChar(1);
        cle += cle_ligne_par_nom(l);
        return cle;
    });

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
