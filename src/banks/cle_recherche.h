#pragma once

#include <QString>
#include <QStringView>

// The key on which every search and pick-list matches a name, and on which
// names are ordered (ordre_noms.h): the text under the bank's character rule
// (caracteres_banque.h), in capitals, every letter of the Latin, Greek and
// Cyrillic alphabets brought to its base letter (accents, cedillas and
// strokes dropped: É → E, Ć → C, Ł → L, Ø → O, Đ → D, Ά → Α), ligatures
// written out (Œ → OE, Æ → AE, ß → SS), compatibility forms to their plain
// letters (full-width letters and digits), apostrophes and dashes to the
// keyboard's (’ ʼ ‘ → ', ‐ ‑ – − → -), every run of blanks one blank. So a
// French keyboard reaches every name; the names themselves are stored and
// shown exactly as they are. A mark that makes another letter of its script
// is kept (が is not か, कु is not क, ต้ is not ต).
QString cle_recherche(const QString &texte);

// Whether the key of `texte`, without blanks around it, is `cle` (a key
// already made): a plain ASCII text, as most names are, is compared without
// making its key.
bool a_pour_cle(QStringView texte, const QString &cle);

// The same key appended to `cle`, without a text in between: what the name
// index computes for each of its records. Texts of ASCII and Latin letters
// under the rule (most names) are read character by character; others take
// the general way below.
void ajoute_cle_recherche(QString &cle, QStringView texte);

// The key the general way: the text put under the rule, decomposed, its marks
// dropped. The quicker ways above give the same key for every text.
QString cle_recherche_generale(QStringView texte);
