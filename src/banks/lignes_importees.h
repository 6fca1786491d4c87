#pragma once

#include "banks/grande_memoire.h"
#include "banks/lineAdherent.h"
#include "banks/noms_des_clubs.h"

#include <QIODevice>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The kept rows of a federation export, held compactly while the import
// writes its files: a whole federation in a few blocks instead of a list of
// texts per row.
//
// Each row keeps the nine values an imported player line takes from the
// export, side by side in one buffer in the order the name index sorts them,
// joined by U+0000 (which no kept value holds: control characters are removed
// from the export). A row's span of the buffer is then its sort key as it
// stands. Its licence in capitals, the key of the licence lookup, follows it.
class LignesImportees
{
public:
    // The values of a row, in the order they are kept.
    enum Valeur { Nom, Prenom, Naissance, Sexe, Nom_Club, Licence, Num_comite, Num_club, Reprise, NB_VALEURS };
    // The length of an imported player line.
    static constexpr int TAILLE_LIGNE = 25;

    LignesImportees() = default;
    LignesImportees(const LignesImportees &) = delete;
    LignesImportees &operator=(const LignesImportees &) = delete;

    // Room for `nb_lignes` rows (the texts take their room block by block,
    // as the rows come).
    void reserve(qsizetype nb_lignes);
    // Keeps a row from the export's fields in that order: the name, first
    // name and club name in capitals without double quotes, the sex in
    // capitals, the others as they are.
    void ajoute(const std::array<QStringView, NB_VALEURS> &champs);
    qsizetype size() const { return qsizetype(m_lignes.size()); }
    bool isEmpty() const { return m_lignes.empty(); }

    // For a reader of the rows in an order that jumps around them (the
    // sorted order), at place k of `ordre`: starts bringing into the cache
    // the row it reads a few places later.
    void anticipe(const std::vector<int> &ordre, size_t k) const
    {
        constexpr size_t AVANCE = 8;
        if (k + AVANCE < ordre.size()) {
            const Ligne &l = m_lignes[size_t(ordre[k + AVANCE])];
            __builtin_prefetch(&l);
            __builtin_prefetch(texte_a(l.debut));
        }
    }
    QStringView valeur(qsizetype ligne, Valeur v) const;
    using Valeurs = std::array<QStringView, NB_VALEURS>;
    Valeurs valeurs(qsizetype ligne) const;
    // The value of the imported player line at a place of champ_adherent:
    // the row's values, "ivory" and "grey20" for the colours, empty elsewhere
    // (and beyond the line).
    static QStringView valeur_ligne(const Valeurs &valeurs, int champ);
    // The licence in capitals.
    QStringView cle_licence(qsizetype ligne) const;
    // The committee and the club joined by U+0000.
    QStringView comite_club(qsizetype ligne) const;
    // The player line of a row, as the local bank holds it.
    lineAdherent ligne(qsizetype ligne) const;
    // The places of the imported line from here on hold no value of the
    // row: every line has the same there.
    static constexpr int PREMIER_CHAMP_CONSTANT = champ_adherent::Reprise + 1;
    // Calls `ecrit_valeur` with those values and their places, in order.
    static void fin_constante(const std::function<void(QStringView, int)> &ecrit_valeur);

    // What one pass over the licences in capitals finds.
    struct Licences
    {
        // The rows that the licence lookup holds, in their order: of two
        // rows with one licence, the later.
        std::vector<int> dernieres;
        // The rows whose licence another row has too, in their order (rows
        // without a licence share none).
        std::vector<int> repetees;
    };
    Licences licences() const;

    // The players (un_joueur_une_ligne::cle_joueur: the licence and the
    // names on their base letters) that several of the rows `repetees` give
    // (rows in their order, as Licences gives them): each made one new row,
    // added after the others, holding every filled value of his rows as the
    // one rule of a player's merge takes them (un_joueur_une_ligne::origines:
    // the later row's where several are filled, his club one club that his rows give),
    // the club's name, when his rows give none for it, from `clubs`.
    struct Fusions
    {
        // The rows a new row replaces, every row of each such player; empty
        // when there are none.
        std::vector<bool> ecartees;
        // The last row of each such player and his new row, in order.
        std::vector<std::pair<int, int>> remplacantes;
        // The licences of those players, each once, in the order of their
        // first rows.
        QStringList fusionnees;
        // The licences that different players still share, each once, in the
        // order of their first rows, and the rows beyond the first player of
        // each.
        QStringList partagees;
        int nb_partagees = 0;
    };
    Fusions fusionne_repetitions(const std::vector<int> &repetees, const NomsDesClubs &clubs = NomsDesClubs());

    // The rows kept once `fusions` is made (a player's new row in place of
    // his rows) whose club name is blank though they give their committee and
    // club number, in order.
    std::vector<int> clubs_sans_nom(const Fusions &fusions) const;
    // Each row of `noms` (one of those) given the club name paired with it:
    // a new row in its place, added after the others; `fusions` then sets the
    // row aside and holds the new one in its place, as for a merge (a merged
    // row's pair takes the new one).
    void nomme_clubs(Fusions &fusions, const std::vector<std::pair<int, QString>> &noms);

    // The rows in the order of the index files (the order of trie_ordre_index
    // on their player lines): by their values compared as text, character by
    // character; equal rows in their order. The rows that `ecartees` marks
    // are left out.
    std::vector<int> ordre_index(const std::vector<bool> &ecartees = {}) const;

private:
    struct Ligne
    {
        quint32 debut;                // first character, a place of texte_a()
        quint16 longueurs[NB_VALEURS]; // each value's length
        quint16 longueur_licence;      // the licence in capitals, after the values
    };
    const Ligne &rangee(qsizetype ligne) const { return m_lignes[size_t(ligne)]; }
    qsizetype debut_valeur(const Ligne &l, int v) const;
    QStringView cle_tri(const Ligne &l) const;
    // Writes at `p`; returns the end of what was written.
    static char16_t *ecrit_capitales(char16_t *p, QStringView texte, bool sans_guillemets);

    // The values of every row, written through a plain pointer (one call
    // per character or per value costs more than the copy), in blocks of
    // a fixed size that a row never straddles: the texts grow without ever
    // being copied, and take no more room than the rows need.
    static constexpr int BITS_BLOC = 20;
    static constexpr size_t TAILLE_BLOC = size_t(1) << BITS_BLOC;
    const char16_t *texte_a(size_t place) const
    {
        return m_blocs[place >> BITS_BLOC].get() + (place & (TAILLE_BLOC - 1));
    }
    std::vector<GrandeMemoire<char16_t>> m_blocs;
    size_t m_taille = 0; // the place of the next character
    std::vector<Ligne> m_lignes;
};

// The bank file of the rows in the given order (as ecrit_cbor_banque writes
// their player lines), and the licence lookup of the rows given (as
// ecrit_cbor_dico writes each licence in capitals with its row's line).
void ecrit_cbor_lignes_importees(QIODevice &sortie, const LignesImportees &lignes, const std::vector<int> &ordre);
void ecrit_cbor_dico_licences(QIODevice &sortie, const LignesImportees &lignes, const std::vector<int> &retenues);
