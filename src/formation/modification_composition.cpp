/*
 * Computes each change to a mêlée's teams as a Modification without touching any store; only
 * enregistre writes it. change_nom, inverse_noms and ajoute_nom_MT copy the teams or rounds and
 * edit the copy. Where registrations change, they read the INSCRIPTIONS rows with their rowids and
 * add or update a line. They queue the field updates for INSCRIPTIONS and the game lines in `maj`
 * and the rewritten team file in `fichiers`. A player found registered on another line sets
 * `refus` and ends the computation early; enregistre then throws that refusal instead of storing
 * anything.
 */
#include "formation/modification_composition.h"

#include "banks/caracteres_banque.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "formation/joueurs_melee.h"
#include "games/noms_equipe.h"
#include "registrations/deja_inscrit.h"
#include "registrations/identite_inscrite.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QFileInfo>
#include <utility>

namespace modification_composition {

namespace {

using fichiers_datac::MajChamps;
using lignes_rowid = QList<std::pair<qint64, QStringList>>;

QString chemin_INSCRIPTIONS(const QString &path_concours)
{
    return cheminJoint(path_concours, QStringLiteral("INSCRIPTIONS.sql"));
}

// The registration rows with their rowids; none without a registration file.
lignes_rowid lit_inscriptions(const QString &path_concours)
{
    const QString chemin = chemin_INSCRIPTIONS(path_concours);
    // Without a registration file the rows are empty, so a line added next gets rank "1" and rowid
    // 1.
    if (!ValueFile::exists(chemin))
        return {};
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(chemin);
    bd.creation_bd();
    return bd.lecture_totale_rowid();
}

QList<QStringList> lignes_de(const lignes_rowid &rows)
{
    QList<QStringList> lignes;
    for (const auto &r : rows)
        lignes.append(r.second);
    return lignes;
}

// A registration line numbered after the last one, with the name and colour.
void ajoute_inscription(Modification &m, const QString &path_concours, const lignes_rowid &rows, const NomSaisi &saisi,
                        const identite_inscrite::BanquesDuNom &banques)
{
    QStringList ligne(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
    // The rank counts the rows read: with 12 rows the new line is "13".
    ligne[champ_inscription::rang] = QString::number(rows.size() + 1);
    // A name the banks hold for one player is that player, as in a change.
    identite_inscrite::ecrit(ligne, 1,
                             identite_inscrite::apres_nom_tape(ligne, 1, saisi.nom, banques));
    ligne[champ_inscription::fg_joueur] = saisi.couleur;
    // The rowid follows the last row read, not the count: rows with rowids 1, 2 and 5 give rank
    // "4" but rowid 6.
    const qint64 rowid = rows.isEmpty() ? 1 : rows.last().first + 1;
    // The insertion is only queued; the line is also appended to m.inscriptions so the duplicate
    // check finds it at the last index.
    m.maj.append(fichiers_datac::ajout_inscription(path_concours, rowid, ligne));
    m.inscriptions.append(ligne);
}

// Refuses the change when the player line `k` now holds is registered on
// another line, as the registration tells players apart and says it.
bool refuse_si_inscrit_ailleurs(Modification &m, int k, const identite_inscrite::BanquesDuNom &banques)
{
    // The player is read from name field 1 of line `k` as it stands after the change.
    const identite_inscrite::Joueur joueur = identite_inscrite::joueur_de(m.inscriptions.at(k), 1);
    const auto p = deja_inscrit::ailleurs(m.inscriptions, k, joueur, banques.joueurs);
    if (!p)
        return false;
    // The name typed here to tell a namesake apart is stored as a name
    // alone: the refusal says so.
    m.refus = deja_inscrit::message_ailleurs(m.inscriptions, *p, joueur, {QStringLiteral("Entrée"), false});
    // The namesake flag lets refus_saisie put this refusal before the "Déjà présent" message.
    m.homonyme = p->homonyme;
    return true;
}

// A short team line is padded to 17 fields so the writes at column + 6 and column + 10 stay in
// range; a longer line, such as the 30 fields of the draw, is left as it is.
lineFormation &place_complete(formation &equipes, int i)
{
    lineFormation &e = equipes[i];
    while (e.size() < champ_formation::NB_CHAMPS)
        e.append(QString(""));
    return e;
}

// Every game line of the teams `numeros` shows their names in `equipes`.
void noms_dans_parties(Modification &m, const Contexte &c, const formation &equipes, const QList<int> &indices)
{
    // Starts from the window's game lines; each team's replacement edits m.parties in place, so
    // with two teams the second sees the first's edits, and its updates are appended to `maj`.
    m.parties = c.parties;
    for (int i : indices) {
        const lineFormation &e = equipes.at(i);
        const QList<noms_equipe::Cote> cotes =
            noms_equipe::remplace(m.parties, e.value(champ_formation::numero), noms_de_lineFormation(e), c.ref_au_tirage);
        m.maj += noms_equipe::mises_a_jour(c.path_concours, m.parties, cotes);
    }
}

fichiers_datac::fichier_valeur fichier_formation(const QString &path_concours, const formation &equipes)
{
    return {QFileInfo(chemin_formation_melee_simple(path_concours)).fileName(), formation_vers_cbor(equipes)};
}

bool place_valide(const formation &equipes, const Place &p)
{
    // Only name columns 1 to 4 are places; a colour or club field is reached from a place by an
    // offset.
    return p.equipe >= 0 && p.equipe < equipes.size() && p.colonne >= 1 && p.colonne <= champ_formation::NB_NOMS;
}

} // namespace

NomSaisi lecture_saisie(const QString &texte)
{
    NomSaisi s{nom_pour_banque(texte), couleur_joueur::NEUTRE};
    // The prefix is tested after the bank's rule is applied, and the rest trimmed again, so "*
    // DUPONT" gives "DUPONT" with the colour of "*".
    if (!s.nom.isEmpty() && couleur_joueur::est_prefixe(s.nom.front())) {
        s.couleur = couleur_joueur::couleur_du_prefixe(s.nom.front());
        s.nom = s.nom.mid(1).trimmed();
    }
    return s;
}

QString frappe(const QString &texte)
{
    // Typed or pasted, a name follows the bank's character rule.
    const QString t = texte_pour_banque(texte);
    // Only leading blanks are dropped; trailing ones stay so a blank can be typed between words.
    int d = 0;
    while (d < t.size() && t.at(d).isSpace())
        ++d;
    return capitales(t.mid(d));
}

QString texte_pour_saisie(const QString &nom, const QString &couleur)
{
    // Any prefix character leading the stored name is removed so it is not read back as a colour,
    // and the colour's own prefix is put in front.
    return couleur_joueur::prefixe(couleur) + couleur_joueur::sans_prefixe(capitales(nom.trimmed())).toString();
}

std::optional<Place> voir_si_figure_deja(const formation &equipes, int nb_noms, const QString &texte,
                                         const Place &editee)
{
    const QString cherche = lecture_saisie(texte).nom;
    // An empty text, or a prefix alone, is found nowhere.
    if (cherche.isEmpty())
        return std::nullopt;
    for (int y = 0; y < equipes.size(); ++y)
        for (int x = 1; x <= nb_noms && x <= champ_formation::NB_NOMS; ++x) {
            const Place p{y, x};
            if (p != editee && un_joueur_une_ligne::meme_nom_de_joueur(equipes.at(y).value(x), cherche))
                return p;
        }
    return std::nullopt;
}

QString message_deja_present(const Place &trouvee)
{
    return QStringLiteral("Déjà présent dans %1quipe %2 colonne %3")
        .arg(QStringLiteral("É"))
        .arg(trouvee.equipe + 1)
        .arg(QStringLiteral("Nom%1").arg(trouvee.colonne));
}

Modification change_nom(const Contexte &c, const formation &equipes, const Place &place, const NomSaisi &saisi,
                        const identite_inscrite::BanquesDuNom &banques)
{
    Modification m;
    // An invalid place gives the empty change, which enregistre ignores.
    if (!place_valide(equipes, place))
        return m;
    const QString ancien = equipes.at(place.equipe).value(place.colonne).trimmed();
    // The typed name is already in capitals, so a stored "Dupont" retyped as "DUPONT" counts as
    // unchanged.
    if (saisi.nom.isEmpty() || saisi.nom == ancien.toUpper())
        return m;
    // From here a refusal is still a non-empty change, so enregistre throws it rather than
    // ignoring it.
    m.vide = false;
    const lignes_rowid rows = lit_inscriptions(c.path_concours);
    m.inscriptions = lignes_de(rows);
    // An empty place adds a registration line, checked at its index, the last one.
    if (ancien.isEmpty()) {
        ajoute_inscription(m, c.path_concours, rows, saisi, banques);
        if (refuse_si_inscrit_ailleurs(m, int(m.inscriptions.size()) - 1, banques))
            return m;
    } else {
        // Only the first row whose player 1 equals the old name is updated; when none matches, the
        // registrations stay and the team still changes.
        for (int k = 0; k < rows.size(); ++k)
            if (rows.at(k).second.value(champ_inscription::joueur1).trimmed() == ancien) {
                // The line holds the player it now names, who is on no other.
                QStringList &ligne = m.inscriptions[k];
                identite_inscrite::ecrit(
                    ligne, 1, identite_inscrite::apres_nom_tape(ligne, 1, saisi.nom, banques));
                // On refusal m.inscriptions already holds the new name, but nothing is queued in
                // `maj`.
                if (refuse_si_inscrit_ailleurs(m, k, banques))
                    return m;
                ligne[champ_inscription::fg_joueur] = saisi.couleur;
                QStringList champs, valeurs;
                const QStringList &noms = GESTION_BD_SQLITE::Gestion_bd_sqlite::list_fields();
                // Seven fields are written: the name, its club, licence, CD, club number and bank
                // name at their offsets from field 1, and the colour.
                for (const int f : {1, 1 + champ_inscription::DECALAGE_CLUB, 1 + champ_inscription::DECALAGE_LICENCE,
                                    1 + champ_inscription::DECALAGE_CD, 1 + champ_inscription::DECALAGE_NUMCLUB,
                                    1 + champ_inscription::DECALAGE_NOM_BANQUE, champ_inscription::fg_joueur}) {
                    champs.append(noms.at(f));
                    valeurs.append(ligne.at(f));
                }
                // The update is addressed by the row's rowid, not by its rank.
                m.maj.append(fichiers_datac::maj_inscription(c.path_concours, rows.at(k).first, champs, valeurs));
                break;
            }
    }
    m.equipes = equipes;
    lineFormation &e = place_complete(m.equipes, place.equipe);
    e[place.colonne] = saisi.nom;
    // The colour sits six fields after the name: column 1 gives field 7, couleur1.
    e[place.colonne + 6] = saisi.couleur;
    noms_dans_parties(m, c, m.equipes, {place.equipe});
    m.fichiers.append(fichier_formation(c.path_concours, m.equipes));
    return m;
}

QString refus_saisie(const formation &equipes, int nb_noms, const QString &texte, const Place &place,
                     const Modification &m)
{
    // A namesake refusal is told before a name already placed in another team.
    if (m.homonyme)
        return m.refus;
    if (const auto deja = voir_si_figure_deja(equipes, nb_noms, texte, place))
        return message_deja_present(*deja);
    return m.refus;
}

Modification inverse_noms(const Contexte &c, const formation &equipes, const Place &a, const Place &b)
{
    Modification m;
    // Swapping a place with itself is no change.
    if (!place_valide(equipes, a) || !place_valide(equipes, b) || a == b)
        return m;
    m.vide = false;
    m.equipes = equipes;
    lineFormation &ea = place_complete(m.equipes, a.equipe);
    lineFormation &eb = place_complete(m.equipes, b.equipe);
    // Offsets 0, 6 and 10 are name, colour and club: column 2 swaps fields 2, 8 and 12.
    for (int decalage : {0, 6, 10})
        std::swap(ea[a.colonne + decalage], eb[b.colonne + decalage]);
    // A swap within one team updates its game lines once.
    noms_dans_parties(m, c, m.equipes, a.equipe == b.equipe ? QList<int>{a.equipe} : QList<int>{a.equipe, b.equipe});
    m.fichiers.append(fichier_formation(c.path_concours, m.equipes));
    return m;
}

bool peut_ajouter_MT(const formations_MT &tours, int equipe, const QString &ajoute)
{
    if (tours.isEmpty() || equipe < 0)
        return false;
    for (const formation &tour : tours) {
        // A round with too few teams refuses the addition.
        if (equipe >= tour.size())
            return false;
        const lineFormation &e = tour.at(equipe);
        const QString troisieme = e.value(3).trimmed();
        // Names 1 and 2 must be filled and name 4 empty; a third name is only accepted when it is
        // the one being added, so a third "MARTIN" with `ajoute` "MARTIN " passes, with `ajoute`
        // empty it fails.
        if (e.value(1).trimmed().isEmpty() || e.value(2).trimmed().isEmpty() || !e.value(4).trimmed().isEmpty()
            || (!troisieme.isEmpty() && (ajoute.isEmpty() || troisieme != ajoute.trimmed())))
            return false;
    }
    return true;
}

Modification ajoute_nom_MT(const Contexte &c, const formations_MT &tours, int equipe, const NomSaisi &saisi,
                          const identite_inscrite::BanquesDuNom &banques)
{
    Modification m;
    if (saisi.nom.isEmpty() || !peut_ajouter_MT(tours, equipe, saisi.nom))
        return m;
    m.vide = false;
    m.tours = tours;
    // Every round's team gets the player at name 3 and the colour at field 9.
    for (formation &tour : m.tours) {
        lineFormation &e = place_complete(tour, equipe);
        e[3] = saisi.nom;
        e[3 + 6] = saisi.couleur;
    }
    const lignes_rowid rows = lit_inscriptions(c.path_concours);
    m.inscriptions = lignes_de(rows);
    ajoute_inscription(m, c.path_concours, rows, saisi, banques);
    // A refusal returns after the rounds were changed; enregistre throws it, so they are not
    // stored.
    if (refuse_si_inscrit_ailleurs(m, int(m.inscriptions.size()) - 1, banques))
        return m;

    m.parties = c.parties;
    if (!m.parties.isEmpty()) {
        ligne_datac &ligneA = m.parties[0];
        // Only line A is updated, one round per index, up to the rounds held by both.
        for (int k = 0; k < ligneA.size() && k < m.tours.size(); ++k) {
            const lineFormation &e = m.tours.at(k).at(equipe);
            const QString numero = e.value(champ_formation::numero).trimmed();
            // The names are joined by ", " with one blank added before and after.
            const QString noms = QLatin1Char(' ') + noms_de_lineFormation(e).join(QStringLiteral(", ")) + QLatin1Char(' ');
            bool trouve = false;
            for (datac &g : ligneA[k]) {
                // Side A (offset 0) and side B (offset champ::B) are tried; only the first game
                // naming the team in each round changes.
                for (int d : {0, int(champ::B)})
                    if (g.value(champ::numEqA + d).trimmed() == numero) {
                        g[champ::noms1a4A + d] = noms;
                        // The update targets the game by its `ordre` in the round's table of
                        // letter file 0.
                        m.maj.append({fichiers_datac::fichier_lettre(c.path_concours, 0), fichiers_datac::table_tour(k),
                                      {noms_champs_datac().at(champ::noms1a4A + d)}, {noms}, g.value(champ::ordre)});
                        trouve = true;
                        break;
                    }
                if (trouve)
                    break;
            }
        }
    }
    m.fichiers.append({QFileInfo(chemin_formation_melees_MT(c.path_concours)).fileName(), formations_MT_vers_cbor(m.tours)});
    return m;
}

void enregistre(const QString &path_concours, const Modification &m)
{
    if (m.vide)
        return;
    if (!m.refus.isEmpty())
        throw CarreauError(m.refus);
    // When any queued update inserts a row, INSCRIPTIONS is created before the updates are
    // applied.
    for (const MajChamps &maj : m.maj)
        if (maj.insere) {
            GESTION_BD_SQLITE::Gestion_bd_sqlite(chemin_INSCRIPTIONS(path_concours)).creation_bd();
            break;
        }
    fichiers_datac::applique_tout_ou_rien(m.maj, path_concours, m.fichiers);
}

} // namespace modification_composition
