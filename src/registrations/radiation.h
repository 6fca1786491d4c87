#pragma once

#include <QString>

// The strike-out prompt's keyword and help texts. Typed blind while the
// prompt is open, the keyword widens a strike-out to every line from line 1.
namespace radiation {

// The keyword: key "inscriptions/mot_cle_radiation" of carreau.ini under the
// data root, "ZIZIDUZ" when it is not set.
QString mot_cle();
// The typed text, trimmed and in capitals, equals the keyword.
bool correspond_mot_cle(const QString &texte, const QString &mot_cle);

// "Supprimer le Rang N" when the prompt opens; then at each change of the
// hidden text "SUPPRIMER 1 À N" for the keyword, "Supprimer le rang N" otherwise.
QString texte_aide_ouverture(const QString &numero);
QString texte_aide(const QString &numero, bool mot_cle_tape);

} // namespace radiation
