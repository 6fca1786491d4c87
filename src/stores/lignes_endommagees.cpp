/*
 * Turns a line read from a letter file without any round into a CarreauError naming that file.
 * verifie checks line A alone. verifie_presence walks a list of expected letters and tells a file
 * that exists (damaged) from one that is absent (missing).
 */
#include "stores/lignes_endommagees.h"

#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "stores/fichiers_datac.h"
#include "common/ValueFile.h"

#include <QFileInfo>

namespace lignes_endommagees {

namespace {

// Logs the path, then throws. Being noreturn, callers need no code after the call.
[[noreturn]] void sans_tour(const QString &fichier)
{
    qWarning("Fichier des parties sans aucun tour : %s", qPrintable(fichier));
    throw CarreauError(message_fichier_endommage(fichier));
}

} // namespace

void verifie(const QString &path_concours, const QString &suffixe, const tot_datac &lu)
{
    const QString fichier = fichiers_datac::fichier_lettre(path_concours, 0, suffixe);
    // lu.value(0) is an empty line when lu holds no line at all, so an empty read also throws when
    // A.sql exists; a missing A.sql with no rounds passes here.
    if (lu.value(0).isEmpty() && ValueFile::exists(fichier))
        sans_tour(fichier);
}

void verifie_presence(const QString &path_concours, const QString &suffixe, const tot_datac &lu,
                      const QList<int> &attendues)
{
    for (int cc : attendues) {
        // Indexes outside the letters and lines that have rounds are skipped. The first failing
        // line throws, so later entries of attendues are not checked.
        if (cc < 0 || cc >= LETTRES().size() || !lu.value(cc).isEmpty())
            continue;
        const QString fichier = fichiers_datac::fichier_lettre(path_concours, cc, suffixe);
        if (ValueFile::exists(fichier))
            sans_tour(fichier);
        throw CarreauError(QStringLiteral("Le fichier des parties %1%2 est introuvable : le concours ne peut pas "
                                          "être affiché. Remettez-le depuis une sauvegarde.")
                               .arg(QStringLiteral("%1%2/%1.sql").arg(LETTRES().at(cc), suffixe),
                                    du_concours(path_concours)));
    }
}

} // namespace lignes_endommagees
