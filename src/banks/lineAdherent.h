#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The fields of a player line, by position.
namespace champ_adherent {
constexpr int rang = 0;            // place in its bank from 1 (whole number), empty after an import
constexpr int nom = 1;
constexpr int prenom = 2;
constexpr int Naissance = 3;       // DD/MM/YYYY or empty
constexpr int Sexe = 4;            // "M" or "F"
constexpr int TouP = 5;            // "T", "P", "=" or empty
constexpr int Nom_Club = 6;
constexpr int Licence = 7;         // 8 digits or empty
constexpr int Num_comite = 8;      // 3 digits or empty
constexpr int Num_club = 9;        // 4 digits or empty
constexpr int Reprise = 10;        // card year: whole number or text
constexpr int Imprim_licence = 11; // card mark: "", "✓", "✔" or "-"
constexpr int photo = 12;          // "" or "✓"
constexpr int r14 = 13;
constexpr int r15 = 14;
constexpr int r16 = 15;
constexpr int r17 = 16;
constexpr int r18 = 17;
constexpr int r19 = 18;
constexpr int r20 = 19;
constexpr int coul_case = 20;       // "ivory", or "gold" while selected for deletion
constexpr int fg_case_reprise = 21; // colour of the card-year text
constexpr int LicenceCR = 22;       // player code
constexpr int NB = 23;
} // namespace champ_adherent

// The names of the 23 fields, in order.
const QStringList &noms_fields();

// One player of a bank: a sequence of values of any length (23 when typed or
// restored from a workbook, 25 when imported). Values are
// texts, except that any of the first 64 may be held as a whole number (the
// rank, the card year); every reader gets the text form, so 2025 and "2025"
// read alike. A field beyond the line's length reads as empty text.
class lineAdherent
{
public:
    lineAdherent() = default;
    // `taille` empty texts.
    explicit lineAdherent(int taille);
    // Texts as given.
    explicit lineAdherent(QStringList valeurs);

    int taille() const { return int(m_valeurs.size()); }
    // The value as text (a whole number in decimal); empty beyond the end.
    QString valeur(int i) const { return i >= 0 && i < m_valeurs.size() ? m_valeurs.at(i) : QString(); }
    bool estEntier(int i) const { return i >= 0 && i < 64 && (m_entiers >> i) & 1U; }
    // The value as a whole number, whichever form holds it (blanks around a
    // text allowed); nothing when it is not one.
    std::optional<qint64> entier(int i) const;

    // Sets a text (or a whole number), extending the line with empty texts.
    void met(int i, const QString &texte);
    void metEntier(int i, qint64 nombre);
    // Extends the line with empty texts up to `taille` values.
    void etend(int taille);

    // Every value as text.
    const QStringList &valeurs() const { return m_valeurs; }

    friend bool operator==(const lineAdherent &a, const lineAdherent &b)
    {
        return a.m_valeurs == b.m_valeurs && a.m_entiers == b.m_entiers;
    }

private:
    QStringList m_valeurs;
    std::uint64_t m_entiers = 0; // bit i: value i is held as a whole number
};

using banque_adherents = QList<lineAdherent>;

// A fresh line of the 23 fields, all empty.
lineAdherent nouvelle_lineAdherent();

// The key by which every screen finds a player: the name, one blank and the
// first name, as stored (not trimmed).
QString cle_nom_prenom(const lineAdherent &ligne);
// The same from the trimmed name and first name.
QString cle_nom_prenom_nette(const lineAdherent &ligne);
