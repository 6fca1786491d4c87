/*
 * Serves the Marathon points table dialog: labels, shown values, validation of the typed fields,
 * when the dialog may open, and the write. enregistre takes a Copie of the table file and of the
 * CLASSIQUE score_max_TOUR0 file before changing anything. It then writes the table and lets
 * Etat_points carry the values into the game lines. On a CarreauError both copies are put back and
 * the error is rethrown.
 */
#include "points_window/attribution_points.h"

#include "banks/fichiers_banque.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points_window/etat_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/resultats_points.h"

#include <QCborArray>
#include <QFile>

namespace attribution_points {

namespace {

// The upper bound of every field, also quoted in the error text.
constexpr int VALEUR_MAX = 999;

// A file as it stood before the change, to put back when the change fails.
struct Copie
{
    QString chemin;
    std::optional<QByteArray> octets; // none: the file did not exist

    // A copy the disk did not give is an error, never an empty file to put back.
    explicit Copie(const QString &c) : chemin(c)
    {
        bool existe = false;
        const QByteArray lus = ValueFile::readAll(chemin, &existe);
        // Only an existing file is kept; otherwise remet deletes whatever the failed change
        // created.
        if (existe)
            octets = lus;
    }

    void remet() const
    {
        // Putting back is done on a best-effort basis: a failure is logged and swallowed, so the
        // caller of enregistre sees the original exception.
        try {
            if (octets)
                FichierAtomique::ecrit(chemin, *octets);
            else
                QFile::remove(chemin);
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
    }
};

} // namespace

const QList<QStringList> &libelles()
{
    // Built once; lecture_champs joins these lines to name the faulty field in its message.
    static const QList<QStringList> l{
        {QStringLiteral("Vainqueur AVEC score max:")},
        {QStringLiteral("Vainqueur SANS score max:")},
        {QStringLiteral("En cas d'ÉGALITÉ:")},
        {QStringLiteral("En cas d'IMPAIR: *")},
        {QStringLiteral("En cas de FORFAIT: **")},
        {QStringLiteral("* Dans ce cas le gagnant"), QStringLiteral(" bénéficiera d'un GAV de:")},
        {QStringLiteral("** Dans ce cas le gagnant"), QStringLiteral(" bénéficiera d'un GAV de:")},
    };
    return l;
}

QList<int> table_affichee(const std::optional<QList<int>> &stockee)
{
    // No stored table, or one whose size is not seven, falls back to the defaults.
    return stockee && stockee->size() == NB_VALEURS ? *stockee : resultats_points::table_pt_marathon_defaut();
}

Lecture lecture_champs(const QStringList &textes)
{
    Lecture l;
    for (int i = 0; i < NB_VALEURS; ++i) {
        const QString t = textes.value(i).trimmed();
        // Only ASCII digits pass, so signs, inner spaces and decimals fail, and an empty field
        // fails too.
        bool chiffres = !t.isEmpty();
        for (const QChar c : t)
            chiffres = chiffres && c >= u'0' && c <= u'9';
        // A number too large for an int reads as 0 with ok false: refused too.
        bool ok = false;
        // Example: "0042" reads as 42, while "1000" passes the digit test but is above 999 and is
        // refused.
        const int n = chiffres ? t.toInt(&ok) : -1;
        if (!chiffres || !ok || n > VALEUR_MAX) {
            l.champ = i;
            // The label is joined, whitespace is folded and colons are removed; the sixth label
            // becomes "* Dans ce cas le gagnant bénéficiera d'un GAV de".
            l.erreur = QStringLiteral("« %1 » : un nombre entier de 0 à %2 est attendu. Rien n'est enregistré.")
                           .arg(libelles().at(i).join(QString()).simplified().remove(QLatin1Char(':')).trimmed())
                           .arg(VALEUR_MAX);
            // Values read before the faulty field are dropped, so no partial table reaches the
            // caller.
            l.table.clear();
            return l;
        }
        l.table.append(n);
    }
    return l;
}

bool dialogue_permis(const Etat_points &etat, int tour)
{
    if (!etat.marathon())
        return false;
    // Only round `tour` of letter A (index 0) is checked: a non-empty rA outside a bye keeps the
    // dialog closed.
    for (const datac &p : etat.tour(0, tour))
        if (!p.value(champ::rA).trimmed().isEmpty() && !est_IMPAIR(p))
            return false;
    return true;
}

void enregistre(Etat_points &etat, int tour, const QList<int> &table)
{
    if (table.size() != NB_VALEURS)
        throw CarreauError(QStringLiteral("La table des points du Marathon doit avoir sept valeurs : rien n'est changé."));
    const QString chemin_table = cheminJoint(dossier_banquesCR(), QStringLiteral("pt_marathon.pickle"));
    // Both copies are taken before any write, so a failure at either step can restore both files.
    const Copie table_avant(chemin_table);
    const Copie score_avant(
        cheminJoint(cheminJoint(Paths::current().donnees(), QStringLiteral("CLASSIQUE")), QStringLiteral("score_max_TOUR0.pickle")));
    try {
        QCborArray valeurs;
        for (int v : table)
            valeurs.append(v);
        ValueFile::write(chemin_table, valeurs);
        // With a bye the Marathon's bye score is 5.
        etat.maj_score_max_tous_datac(tour, etat.score_max(), etat.ya_IMPAIR() ? QStringLiteral("5") : etat.score_IMPAIR(),
                                      table);
    } catch (const CarreauError &) {
        // Both files are restored whichever step failed, then the same exception goes up.
        table_avant.remet();
        score_avant.remet();
        throw;
    }
}

} // namespace attribution_points
