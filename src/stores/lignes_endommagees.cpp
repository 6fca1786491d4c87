#include "stores/lignes_endommagees.h"

#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "stores/fichiers_datac.h"

#include <QFileInfo>

namespace lignes_endommagees {

void verifie(const QString &path_concours, const QString &suffixe, const tot_datac &lu)
{
    const QString fichier = fichiers_datac::fichier_lettre(path_concours, 0, suffixe);
    if ((lu.isEmpty() || lu.first().isEmpty()) && QFileInfo(fichier).isFile()) {
        qWarning("Fichier des parties sans aucun tour : %s", qPrintable(fichier));
        throw CarreauError(message_fichier_endommage(fichier));
    }
}

void verifie_presence(const QString &path_concours, const QString &suffixe, const tot_datac &lu)
{
    verifie(path_concours, suffixe, lu);
    const QString fichier = fichiers_datac::fichier_lettre(path_concours, 0, suffixe);
    if (!QFileInfo(fichier).isFile()) {
        throw CarreauError(QStringLiteral("Le fichier des parties %1%2 est introuvable : le concours ne peut pas "
                                          "être affiché. Remettez-le depuis une sauvegarde.")
                               .arg(QStringLiteral("A%1/A.sql").arg(suffixe), du_concours(path_concours)));
    }
}

} // namespace lignes_endommagees
