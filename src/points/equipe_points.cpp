/*
 * Builds the display text of a team's names and copies the seven-field side blocks between game
 * lines and team lists. Fields beyond the end of a shorter line are read as empty texts.
 */
#include "points/equipe_points.h"

namespace points {

QString champ_ou_vide(const QStringList &ligne, int i)
{
    return i < ligne.size() ? ligne.at(i) : QString("");
}

QString calcul_v2_ou_v22(const QStringList &equipe)
{
    QString texte = QStringLiteral(" ") + champ_ou_vide(equipe, 1).trimmed();
    // Counts the names written so far, starting at one for the first name, which is written even
    // when blank. Example: "Ana", "Bo", "" gives " Ana, Bo " (two added, so a closing blank); four
    // names give " A, B, C, D" with no closing blank.
    int ajoutes = 1;
    for (int k = 2; k <= 4; ++k) {
        const QString nom = champ_ou_vide(equipe, k).trimmed();
        if (nom.isEmpty())
            break;
        texte += QStringLiteral(", ") + nom;
        ++ajoutes;
    }
    if (ajoutes < 4)
        texte += QStringLiteral(" ");
    return texte;
}

void pose_bloc(datac &ligne, int offset, const bloc_equipe &bloc)
{
    // A block shorter than seven fields blanks the rest of the side; ligne must already hold
    // offset + 7 fields.
    for (int k = 0; k < TAILLE_BLOC; ++k)
        ligne[offset + k] = champ_ou_vide(bloc, k);
}

bloc_equipe lit_bloc(const datac &ligne, int offset)
{
    bloc_equipe bloc;
    for (int k = 0; k < TAILLE_BLOC; ++k)
        bloc.append(champ_ou_vide(ligne, offset + k));
    return bloc;
}

} // namespace points
