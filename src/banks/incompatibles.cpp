/*
 * Stores the pairs of incompatible players as a CBOR list of two-text lists and checks teams
 * against them. The reader and writer keep the pairs as stored and in file order;
 * PairesIncompatibles holds each pair trimmed and sorted through ordonnee, so a lookup ignores
 * which name comes first and any blanks around the names.
 */
#include "banks/incompatibles.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QStringList>

namespace {

paire_incompatibles ordonnee(const QString &a, const QString &b)
{
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    // For example, ordonnee(" B", "A ") and ordonnee("A", "B") both give ("A", "B"), compared by
    // QString's ordering.
    return x <= y ? paire_incompatibles(x, y) : paire_incompatibles(y, x);
}

} // namespace

QString chemin_incompatibles(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("bd_joueurs_incompatibles/incompatibles.pickle"));
}

QList<paire_incompatibles> lecture_list_noms_incompatibles(bool creeSiAbsent, const Paths &paths)
{
    const QString chemin = chemin_incompatibles(paths);
    if (!ValueFile::exists(chemin)) {
        // The empty list is written only on request, and no pair is returned either way.
        if (creeSiAbsent)
            enregistre_list_noms_incompatibles({}, paths);
        return {};
    }
    const QCborValue valeur = ValueFile::read(chemin);
    // A value that is not an array throws and leaves the file as it is.
    if (!valeur.isArray())
        throw CarreauError(QStringLiteral("Le fichier incompatibles.pickle est illisible ou abîmé ; il est laissé tel quel."));
    QList<paire_incompatibles> liste;
    for (const QCborValue &entree : valeur.toArray()) {
        const QCborArray paire = entree.toArray();
        // Names are kept untrimmed here; trimming happens only in PairesIncompatibles.
        if (paire.size() == 2 && paire.at(0).isString() && paire.at(1).isString())
            liste.append({paire.at(0).toString(), paire.at(1).toString()});
        else
            qWarning("incompatibles.pickle : entrée ignorée (%s)", qPrintable(entree.toDiagnosticNotation()));
    }
    return liste;
}

void enregistre_list_noms_incompatibles(const QList<paire_incompatibles> &liste, const Paths &paths)
{
    QCborArray tableau;
    for (const auto &[a, b] : liste)
        tableau.append(QCborArray{a, b});
    ValueFile::write(chemin_incompatibles(paths), tableau);
}

PairesIncompatibles::PairesIncompatibles(const QList<paire_incompatibles> &liste)
{
    // Duplicate pairs, reversed ones included, collapse into a single set entry.
    for (const auto &[a, b] : liste)
        m_paires.insert(ordonnee(a, b));
}

bool PairesIncompatibles::sont_incompatibles(const QString &a, const QString &b) const
{
    return m_paires.contains(ordonnee(a, b));
}

bool PairesIncompatibles::equipe_contient_incompatibles(const QStringList &noms) const
{
    // Each pair of names is tested once: four names give six tests, and fewer than two names give
    // false.
    for (qsizetype i = 0; i < noms.size(); ++i)
        for (qsizetype j = i + 1; j < noms.size(); ++j)
            if (sont_incompatibles(noms.at(i), noms.at(j)))
                return true;
    return false;
}
