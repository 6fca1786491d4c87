#pragma once

#include <QString>
#include <QStringView>

// The key on which every search and pick-list matches a name, and on which
// names are ordered (ordre_noms.h): the text under the bank's character rule
// (caracteres_banque.h), in capitals, every letter of the Latin, Greek and
// Cyrillic alphabets brought to its base letter (accents, cedillas and
// strokes dropped: É → E, Ć → C, Ł → L, Ø → O, Đ → D, Ά → Α, Ё → Е),
// ligatures written out (Œ → OE, Æ → AE, ß → SS), compatibility forms to
// their plain letters (full-width letters and digits), apostrophes and dashes
// to the keyboard's (’ ʼ ‘ ` → ', ‐ ‑ – − ⁃ → -) without the blanks beside
// them (« SAINT - ELOI » → SAINT-ELOI), the vowel signs Arabic and Hebrew
// write at will dropped, every run of blanks one blank. So a French keyboard
// reaches every name; the names themselves are stored and shown exactly as
// they are. A mark that makes another letter of its script is kept (が is
// not か, कु is not क, ต้ is not ต, Й is not И, Ї is not І).
QString cle_recherche(const QString &texte);

// The key a search box looks for, what is typed being the start of a name:
// the key of `texte` without the blanks before it. A blank it ends with
// (typed after a name, or a line break pasted with it, a blank under the
// character rule) ends a word there (cle_trouvee).
QString cle_cherchee(const QString &texte);

// Whether a name of key `cle` is found by `cherchee` (cle_cherchee): its key
// begins with it, a blank at the end of `cherchee` standing for a blank or
// the end of the name (« DUPONT » finds DUPONTEL, « DUPONT » and a blank
// finds DUPONT and DUPONT JEAN, not DUPONTEL). An empty search finds every
// name.
bool cle_trouvee(QStringView cle, QStringView cherchee);

// Whether `texte`, printable ASCII (in capitals when `capitales_seules`), is
// its own key read in capitals: without two blanks in a row, a blank beside
// an apostrophe or a dash, or a grave accent. Most names are.
bool ascii_sa_propre_cle(QStringView texte, bool capitales_seules = true);

// Appends to `cle`, a key, a blank and the key of `texte`: the key of the two
// texts joined by a blank (the blanks where they meet are one, or none
// beside an apostrophe or a dash). Returns whether that blank stands alone
// between the two keys, as they are each made.
bool ajoute_cle_apres_blanc(QString &cle, QStringView texte);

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
