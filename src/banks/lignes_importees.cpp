/*
 * Packs the kept rows of an export into fixed-size blocks of UTF-16 text, and answers every later
 * question from those blocks: values, sort keys and licence keys. ajoute writes a row's values,
 * capitalised where needed and joined by U+0000, then its licence in capitals. A Ligne records
 * only where the row starts and each value's length, so every view is rebuilt by summing lengths.
 * licences finds repeated licences. fusionne_repetitions and nomme_clubs append replacement rows
 * and mark the replaced ones in Fusions::ecartees. ordre_index and the CBOR writers then read the
 * rows through that mark and that order.
 */
#include "banks/lignes_importees.h"

#include "banks/caracteres_banque.h"
#include "banks/cbor_lignes.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"

#include <QBuffer>
#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>

namespace {

// The capital of each character below U+0100, one for one (the character
// rule's capitals), or 0 when it lies beyond U+00FF (ÿ, µ).
struct Capitales
{
    char16_t de[256];
    // Built once, through the static in ecrit_capitales. U+0000 also maps to 0, so ecrit_capitales
    // tells it apart by the character itself.
    Capitales()
    {
        for (char16_t c = 0; c < 256; ++c) {
            const char32_t capitale = QChar::toUpper(char32_t(c));
            de[c] = capitale < 256 ? char16_t(capitale) : 0;
        }
    }
};

// The place of each value of a row in the imported player line.
constexpr int CHAMP_DE[LignesImportees::NB_VALEURS] = {
    champ_adherent::nom,      champ_adherent::prenom,     champ_adherent::Naissance,
    champ_adherent::Sexe,     champ_adherent::Nom_Club,   champ_adherent::Licence,
    champ_adherent::Num_comite, champ_adherent::Num_club, champ_adherent::Reprise,
};

// Static arrays, so the views that valeur_ligne returns on them stay valid for the whole run.
constexpr char16_t IVORY[] = u"ivory";
constexpr char16_t GREY20[] = u"grey20";

// What each place of the imported player line holds: a value of the row, or
// one of these.
enum : int { VIDE = -1, COUL_CASE = -2, FG_CASE_REPRISE = -3 };
// The inverse of CHAMP_DE, built at compile time: for each place of the 25-place line, which row
// value fills it, or a tag. For instance place champ_adherent::Licence (7) holds value Licence
// (5), while place TouP (5) stays VIDE.
struct Places
{
    int valeur_de[LignesImportees::TAILLE_LIGNE];
    constexpr Places() : valeur_de{}
    {
        for (int &v : valeur_de)
            v = VIDE;
        for (int v = 0; v < LignesImportees::NB_VALEURS; ++v)
            valeur_de[CHAMP_DE[v]] = v;
        valeur_de[champ_adherent::coul_case] = COUL_CASE;
        valeur_de[champ_adherent::fg_case_reprise] = FG_CASE_REPRISE;
    }
};
constexpr Places PLACES;

} // namespace

// A negative count becomes zero rather than a huge size_t.
void LignesImportees::reserve(qsizetype nb_lignes) { m_lignes.reserve(size_t(std::max<qsizetype>(nb_lignes, 0))); }

// Writes each capital one for one while every character has one in the table. At the first that
// does not, it starts again from the beginning and writes capitales() of the whole text over what
// it had written.
char16_t *LignesImportees::ecrit_capitales(char16_t *p, QStringView texte, bool sans_guillemets)
{
    static const Capitales table;
    char16_t *const debut = p;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        const char16_t capitale = u < 256 ? table.de[u] : 0;
        if (capitale == 0 && u != 0) {
            // Beyond Latin-1: the whole text through the rule's capitals.
            QString t = capitales(texte);
            if (sans_guillemets)
                t.remove(u'"');
            // Copies back from debut, so the partial capitals already written are overwritten; the
            // caller's room of three units per character covers a longer result.
            return std::copy(t.utf16(), t.utf16() + t.size(), debut);
        }
        *p = capitale;
        // A dropped quote is still written, but p stays put, so the next character lands on it:
        // A"B gives AB.
        p += !(sans_guillemets && u == u'"');
    }
    return p;
}

void LignesImportees::ajoute(const std::array<QStringView, NB_VALEURS> &champs)
{
    // The most room the row takes: a capital is at most three characters.
    size_t place = NB_VALEURS + 3 * size_t(champs[Licence].size());
    for (const QStringView champ : champs)
        place += 3 * size_t(champ.size());
    // The bound keeps any row inside one block. For example, fields totalling 400,000 characters
    // need at least 9 + 3 × 400,000 = 1,200,009 units, over 1,048,576, and are refused.
    if (place > TAILLE_BLOC)
        throw CarreauError(QStringLiteral("Le fichier des licenciés a une ligne trop longue."));
    // A row that would straddle two blocks starts the next one.
    if (m_blocs.empty() || m_taille + place > m_blocs.size() * TAILLE_BLOC) {
        // Ligne::debut is a quint32, so places may not reach 2^32. With 4095 blocks in use, a
        // 4096th would end at 4096 × 2^20 = 2^32 and is refused.
        if ((m_blocs.size() + 1) * TAILLE_BLOC > std::numeric_limits<quint32>::max())
            throw CarreauError(QStringLiteral("Le fichier des licenciés est trop volumineux."));
        // The unused tail of the previous block is abandoned; the row starts at the new block's
        // first place.
        m_taille = m_blocs.size() * TAILLE_BLOC;
        m_blocs.push_back(grande_memoire<char16_t>(TAILLE_BLOC));
    }

    // Each value is followed by U+0000, and the licence capitals come after the last terminator
    // without one of their own, so debut_valeur finds any value by summing lengths plus one.
    Ligne l{quint32(m_taille), {}, 0};
    const size_t debut_bloc = (m_blocs.size() - 1) * TAILLE_BLOC;
    char16_t *const bloc = m_blocs.back().get();
    char16_t *p = bloc + (m_taille - debut_bloc);
    for (int v = 0; v < NB_VALEURS; ++v) {
        char16_t *const debut = p;
        // Name, first name and club name lose their double quotes; the sex is capitalised but
        // keeps them.
        if (v == Nom || v == Prenom || v == Nom_Club || v == Sexe)
            p = ecrit_capitales(p, champs[v], v != Sexe);
        else
            p = std::copy(champs[v].utf16(), champs[v].utf16() + champs[v].size(), p);
        l.longueurs[v] = quint16(p - debut);
        *p++ = u'\0';
    }
    char16_t *const debut = p;
    p = ecrit_capitales(p, champs[Licence], false);
    l.longueur_licence = quint16(p - debut);
    // m_taille stays a global place: the block's start plus the offset reached inside it.
    m_taille = debut_bloc + size_t(p - bloc);
    m_lignes.push_back(l);
}

// v == NB_VALEURS gives the start of the licence capitals. For example, lengths 6 and 4 for the
// name and first name put Naissance at debut + 7 + 5 = debut + 12.
qsizetype LignesImportees::debut_valeur(const Ligne &l, int v) const
{
    qsizetype debut = l.debut;
    for (int k = 0; k < v; ++k)
        debut += l.longueurs[k] + 1;
    return debut;
}

QStringView LignesImportees::valeur(qsizetype ligne, Valeur v) const
{
    const Ligne &l = rangee(ligne);
    return QStringView(texte_a(size_t(debut_valeur(l, v))), l.longueurs[v]);
}

LignesImportees::Valeurs LignesImportees::valeurs(qsizetype ligne) const
{
    const Ligne &l = rangee(ligne);
    Valeurs valeurs;
    // Steps through the block once instead of calling debut_valeur per value, which would sum the
    // lengths again each time.
    const char16_t *p = texte_a(l.debut);
    for (int v = 0; v < NB_VALEURS; ++v) {
        valeurs[v] = QStringView(p, l.longueurs[v]);
        p += l.longueurs[v] + 1;
    }
    return valeurs;
}

QStringView LignesImportees::valeur_ligne(const Valeurs &valeurs, int champ)
{
    // Places outside 0..TAILLE_LIGNE-1 read as VIDE instead of indexing the table.
    const int v = champ >= 0 && champ < TAILLE_LIGNE ? PLACES.valeur_de[champ] : VIDE;
    switch (v) {
    case VIDE:
        return QStringView();
    case COUL_CASE:
        return QStringView(IVORY);
    case FG_CASE_REPRISE:
        return QStringView(GREY20);
    default:
        return valeurs[v];
    }
}

QStringView LignesImportees::cle_tri(const Ligne &l) const
{
    // The nine values with their eight U+0000 joins, without the last terminator. U+0000 is below
    // every other unit, so a name that is a prefix of another sorts first.
    return QStringView(texte_a(l.debut), debut_valeur(l, NB_VALEURS) - 1 - l.debut);
}

QStringView LignesImportees::cle_licence(qsizetype ligne) const
{
    const Ligne &l = rangee(ligne);
    return QStringView(texte_a(size_t(debut_valeur(l, NB_VALEURS))), l.longueur_licence);
}

QStringView LignesImportees::comite_club(qsizetype ligne) const
{
    const Ligne &l = rangee(ligne);
    // Relies on Num_club following Num_comite directly in the buffer, so one view spans both and
    // the U+0000 between them.
    return QStringView(texte_a(size_t(debut_valeur(l, Num_comite))), l.longueurs[Num_comite] + 1 + l.longueurs[Num_club]);
}

lineAdherent LignesImportees::ligne(qsizetype ligne) const
{
    // Starts from 25 empty texts, so the places that no row value fills stay empty beside the two
    // colours.
    QStringList valeurs(TAILLE_LIGNE);
    for (int v = 0; v < NB_VALEURS; ++v)
        valeurs[CHAMP_DE[v]] = valeur(ligne, Valeur(v)).toString();
    valeurs[champ_adherent::coul_case] = QStringLiteral("ivory");
    valeurs[champ_adherent::fg_case_reprise] = QStringLiteral("grey20");
    return lineAdherent(std::move(valeurs));
}

std::vector<int> LignesImportees::ordre_index(const std::vector<bool> &ecartees) const
{
    // The first eight characters of each key in two numbers settle most
    // comparisons; the rest of the keys the others. Past the values of a
    // row the player lines hold the same texts, which decide nothing.
    constexpr qsizetype DEBUT = 8;
    struct Entree
    {
        quint64 debut[2];
        quint32 reste;    // where the key goes on, a place of texte_a()
        quint32 longueur; // the length of the rest
        int i;
    };
    std::vector<Entree> entrees;
    entrees.reserve(m_lignes.size());
    for (size_t i = 0; i < m_lignes.size(); ++i) {
        // ecartees may be shorter than the rows; rows past its size are never left out.
        if (i < ecartees.size() && ecartees[i])
            continue;
        const QStringView cle = cle_tri(m_lignes[i]);
        // Every key holds at least its eight joins, so n is 8.
        const qsizetype n = std::min(cle.size(), DEBUT);
        Entree e{{0, 0}, quint32(m_lignes[i].debut + n), quint32(cle.size() - n), int(i)};
        for (qsizetype k = 0; k < n; ++k)
            e.debut[k / 4] |= quint64(cle.at(k).unicode()) << (16 * (3 - k % 4));
        entrees.push_back(e);
    }
    // Ties on the packed prefix compare the rest as raw UTF-16 units and then the row index, so
    // equal keys keep their row order although std::sort is not stable.
    std::sort(entrees.begin(), entrees.end(), [this](const Entree &a, const Entree &b) {
        if (a.debut[0] != b.debut[0])
            return a.debut[0] < b.debut[0];
        if (a.debut[1] != b.debut[1])
            return a.debut[1] < b.debut[1];
        const std::u16string_view ra(texte_a(a.reste), a.longueur);
        const std::u16string_view rb(texte_a(b.reste), b.longueur);
        const int c = ra.compare(rb);
        return c != 0 ? c < 0 : a.i < b.i;
    });
    std::vector<int> ordre(entrees.size());
    for (size_t k = 0; k < entrees.size(); ++k)
        ordre[k] = entrees[k].i;
    return ordre;
}

LignesImportees::Licences LignesImportees::licences() const
{
    // Open addressing over the rows: a licence's place holds its last row.
    size_t taille = 16;
    // The table is a power of two of at least 16 places and twice the rows, so the mask replaces a
    // modulo and, at most half full, linear probing always finds an empty place.
    while (taille < 2 * m_lignes.size())
        taille *= 2;
    const size_t masque = taille - 1;
    std::vector<int> places(taille, -1);
    std::vector<bool> remplacee(m_lignes.size(), false);
    std::vector<bool> repetee(m_lignes.size(), false);
    bool une_repetee = false;
    for (int k = 0; k < int(m_lignes.size()); ++k) {
        const QStringView cle = cle_licence(k);
        size_t h = qHash(cle) & masque;
        // Probes until it reaches an empty place or one holding the same licence in capitals.
        while (places[h] >= 0 && cle_licence(places[h]) != cle)
            h = (h + 1) & masque;
        // The earlier row leaves the lookup, and rows with an empty licence replace each other
        // too. For licences A, B, A on rows 0, 1, 2, dernieres is {1, 2} and repetees is {0, 2}.
        if (places[h] >= 0) {
            remplacee[size_t(places[h])] = true;
            // Rows without a licence share none.
            if (!cle.isEmpty()) {
                repetee[size_t(places[h])] = true;
                repetee[size_t(k)] = true;
                une_repetee = true;
            }
        }
        places[h] = k;
    }
    Licences licences;
    licences.dernieres.reserve(m_lignes.size());
    for (int k = 0; k < int(m_lignes.size()); ++k) {
        if (!remplacee[size_t(k)])
            licences.dernieres.push_back(k);
        if (une_repetee && repetee[size_t(k)])
            licences.repetees.push_back(k);
    }
    return licences;
}

LignesImportees::Fusions LignesImportees::fusionne_repetitions(const std::vector<int> &repetees,
                                                               const NomsDesClubs &clubs)
{
    Fusions fusions;
    if (repetees.empty())
        return fusions;
    // The rows of each licence side by side, in their order.
    std::vector<std::pair<std::u16string_view, int>> par_licence;
    par_licence.reserve(repetees.size());
    for (const int k : repetees) {
        const QStringView licence = cle_licence(k);
        par_licence.emplace_back(std::u16string_view(licence.utf16(), size_t(licence.size())), k);
    }
    // Sorting the (licence, row) pairs brings each licence's rows together, ordered by row number.
    std::sort(par_licence.begin(), par_licence.end());
    fusions.ecartees.assign(m_lignes.size(), false);
    std::vector<std::pair<int, QString>> fusionnees;
    std::vector<std::pair<int, QString>> partagees;
    std::vector<std::pair<QString, int>> joueurs;
    std::vector<Valeurs> rangees;
    for (size_t debut = 0, fin = 0; debut < par_licence.size(); debut = fin) {
        const QStringView licence(par_licence[debut].first.data(), qsizetype(par_licence[debut].first.size()));
        for (fin = debut + 1; fin < par_licence.size() && par_licence[fin].first == par_licence[debut].first; ++fin)
            ;
        // Within the licence, the rows of each player side by side, in their
        // order: most often one player, given alike on every row, whose key
        // need not be made.
        joueurs.clear();
        const Valeurs premiere = valeurs(par_licence[debut].second);
        // When all the licence's rows give the same raw name, first name and licence, all share
        // one empty key and the sort is skipped. Otherwise each row is keyed by cle_joueur, and
        // sorting the (key, row) pairs keeps a player's rows in number order.
        bool memes_noms = true;
        for (size_t r = debut + 1; r < fin && memes_noms; ++r) {
            const Valeurs autre = valeurs(par_licence[r].second);
            memes_noms = autre[Nom] == premiere[Nom] && autre[Prenom] == premiere[Prenom]
                && autre[Licence] == premiere[Licence];
        }
        for (size_t r = debut; r < fin; ++r) {
            const int k = par_licence[r].second;
            joueurs.emplace_back(memes_noms ? QString()
                                            : un_joueur_une_ligne::cle_joueur(valeur(k, Licence), valeur(k, Nom),
                                                                              valeur(k, Prenom)),
                                 k);
        }
        if (!memes_noms)
            std::sort(joueurs.begin(), joueurs.end());
        int nb_joueurs = 0;
        bool fusionnee = false;
        // Each run of equal keys is one player; a player with a single row is counted but left as
        // it is.
        for (size_t j = 0, suivant = 0; j < joueurs.size(); j = suivant) {
            ++nb_joueurs;
            for (suivant = j + 1; suivant < joueurs.size() && joueurs[suivant].first == joueurs[j].first; ++suivant)
                ;
            if (suivant - j < 2)
                continue;
            // His values under the one rule of a player's merge.
            rangees.clear();
            // Every row of a merged player is set aside; the new row added below lies past the
            // size of ecartees, so it stays kept.
            for (size_t r = j; r < suivant; ++r) {
                rangees.push_back(valeurs(joueurs[r].second));
                fusions.ecartees[size_t(joueurs[r].second)] = true;
            }
            // origines gives, for each line place before PREMIER_CHAMP_CONSTANT, the index in
            // rangees whose value that place keeps; CHAMP_DE turns each row value into its place
            // to read that index.
            const QList<int> de = un_joueur_une_ligne::origines(
                int(rangees.size()), PREMIER_CHAMP_CONSTANT,
                [&rangees](int r, int champ) { return valeur_ligne(rangees[size_t(r)], champ).toString(); });
            Valeurs champs;
            for (int v = 0; v < NB_VALEURS; ++v)
                champs[v] = rangees[size_t(de.at(CHAMP_DE[v]))][v];
            // A non-empty name from clubs replaces the merged club name; an empty answer keeps the
            // name taken from the rows.
            const QString nom_club = clubs.nom_a_donner(champs[Nom_Club], champs[Num_comite], champs[Num_club]);
            if (!nom_club.isEmpty())
                champs[Nom_Club] = nom_club;
            // Pairs the player's last row, the greatest since rows sort by number within a key,
            // with the index that ajoute gives the new row next.
            fusions.remplacantes.emplace_back(joueurs[suivant - 1].second, int(m_lignes.size()));
            ajoute(champs);
            fusionnee = true;
        }
        const int premiere_rangee = par_licence[debut].second;
        if (fusionnee)
            fusionnees.emplace_back(premiere_rangee, licence.toString());
        // Three rows of two players on one licence, two of them merged, add 1 to nb_partagees and
        // one entry each to fusionnees and partagees.
        if (nb_joueurs > 1) {
            partagees.emplace_back(premiere_rangee, licence.toString());
            fusions.nb_partagees += nb_joueurs - 1;
        }
    }
    // With no merge, ecartees goes back to empty, meaning no row is set aside.
    if (fusions.remplacantes.empty())
        fusions.ecartees.clear();
    std::sort(fusions.remplacantes.begin(), fusions.remplacantes.end());
    // Each licence adds at most one entry to each list, keyed by its first row, so sorting gives
    // the licences once each in the order of their first rows.
    std::sort(fusionnees.begin(), fusionnees.end());
    std::sort(partagees.begin(), partagees.end());
    for (auto &[k, licence] : fusionnees)
        fusions.fusionnees.append(std::move(licence));
    for (auto &[k, licence] : partagees)
        fusions.partagees.append(std::move(licence));
    return fusions;
}

std::vector<int> LignesImportees::clubs_sans_nom(const Fusions &fusions) const
{
    std::vector<int> sans_nom;
    for (int k = 0; k < int(m_lignes.size()); ++k) {
        if (size_t(k) < fusions.ecartees.size() && fusions.ecartees[size_t(k)])
            continue;
        // Nearly every row names its club: its name is looked at first.
        if (m_lignes[size_t(k)].longueurs[Nom_Club] > 0 && !valeur(k, Nom_Club).trimmed().isEmpty())
            continue;
        // Only a blank name with both numbers given is listed; a row missing either number is
        // skipped.
        if (!valeur(k, Num_comite).trimmed().isEmpty() && !valeur(k, Num_club).trimmed().isEmpty())
            sans_nom.push_back(k);
    }
    return sans_nom;
}

void LignesImportees::nomme_clubs(Fusions &fusions, const std::vector<std::pair<int, QString>> &noms)
{
    for (const auto &[k, nom] : noms) {
        // The row's own values with the club name swapped; ajoute capitalises the new name and
        // drops its double quotes like any club name.
        Valeurs champs = valeurs(k);
        champs[Nom_Club] = nom;
        const int nouvelle = int(m_lignes.size());
        ajoute(champs);
        // Grows the mark with false for the new row, which also builds the mark when nothing was
        // merged, then sets the named row aside.
        fusions.ecartees.resize(m_lignes.size(), false);
        fusions.ecartees[size_t(k)] = true;
        // When k is itself a merge's new row, that pair now points at the renamed row, so the
        // player's last row maps straight to the final one; otherwise k gets a pair of its own.
        const auto fusion = std::find_if(fusions.remplacantes.begin(), fusions.remplacantes.end(),
                                         [k](const std::pair<int, int> &r) { return r.second == k; });
        if (fusion != fusions.remplacantes.end())
            fusion->second = nouvelle;
        else
            fusions.remplacantes.emplace_back(k, nouvelle);
    }
    // Keeps remplacantes ordered by the replaced row after the pairs added above.
    std::sort(fusions.remplacantes.begin(), fusions.remplacantes.end());
}

void LignesImportees::fin_constante(const std::function<void(QStringView, int)> &ecrit_valeur)
{
    // Checks at compile time that the highest place a row value fills is the one just before
    // PREMIER_CHAMP_CONSTANT, so the places from there onward are the same on every line.
    static_assert(*std::max_element(std::begin(CHAMP_DE), std::end(CHAMP_DE)) == PREMIER_CHAMP_CONSTANT - 1);
    for (int champ = PREMIER_CHAMP_CONSTANT; champ < TAILLE_LIGNE; ++champ)
        ecrit_valeur(valeur_ligne(Valeurs(), champ), champ);
}

namespace {

// The CBOR of the places of an imported line past its row's values, the
// same for every row.
const QByteArray &fin_cbor()
{
    // Encoded once, on first use, and the same bytes are reused for every line.
    static const QByteArray fin = [] {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        {
            EcrivainCbor s(tampon);
            LignesImportees::fin_constante([&s](QStringView valeur, int) { s.texte(valeur); });
        }
        return octets;
    }();
    return fin;
}

void ecrit_ligne_importee(EcrivainCbor &s, const LignesImportees &lignes, int i)
{
    const LignesImportees::Valeurs valeurs = lignes.valeurs(i);
    // A list of 25 items: the first eleven are encoded one by one, then the fourteen constant ones
    // are appended as ready bytes, since a CBOR array's items follow its head one after another.
    s.tete(EcrivainCbor::LISTE, LignesImportees::TAILLE_LIGNE);
    for (int champ = 0; champ < LignesImportees::PREMIER_CHAMP_CONSTANT; ++champ)
        s.texte(LignesImportees::valeur_ligne(valeurs, champ));
    s.octets(fin_cbor());
}

} // namespace

void ecrit_cbor_lignes_importees(QIODevice &sortie, const LignesImportees &lignes, const std::vector<int> &ordre)
{
    EcrivainCbor s(sortie);
    s.tete(EcrivainCbor::LISTE, ordre.size());
    for (size_t k = 0; k < ordre.size(); ++k) {
        // Prefetches the row eight places further on in ordre, which in sorted order lies
        // elsewhere in the blocks.
        lignes.anticipe(ordre, k);
        ecrit_ligne_importee(s, lignes, ordre[k]);
    }
}

void ecrit_cbor_dico_licences(QIODevice &sortie, const LignesImportees &lignes, const std::vector<int> &retenues)
{
    EcrivainCbor s(sortie);
    // One entry per retained row: its licence in capitals as the key and its imported line as the
    // value.
    s.tete(EcrivainCbor::TABLE, retenues.size());
    for (const int i : retenues) {
        s.texte(lignes.cle_licence(i));
        ecrit_ligne_importee(s, lignes, i);
    }
}
