/*
 * Holds the rules for changing a player's name in a registered team: finding the team a name
 * belongs to, normalising typed text, listing bank candidates, and checking a name against the
 * competition's dictionary and the other registrations. valide builds the new registration from
 * the names before and after. It applies a picked candidate when its name matches the typed one,
 * and the typed name otherwise. nom_deja_inscrit refuses duplicates. dico_apres_validation and
 * dicos_apres_changement then bring the name dictionaries into line.
 */
#include "games/changement_nom.h"

#include "banks/caracteres_banque.h"
#include "banks/index_noms.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "registrations/deja_inscrit.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/identite_inscrite.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QCborArray>

#include <algorithm>

namespace changement_nom {

// Side A is searched first, then side B. The first side whose comma-separated names hold the
// trimmed name gives its team number, the trimmed names and that name's index. A blank name, or a
// name on neither side, gives nullopt.
std::optional<equipe> trouve_equipe(const datac &g, const QString &nom_choisi)
{
    const QString nom = nom_choisi.trimmed();
    if (nom.isEmpty())
        return std::nullopt;
    // 0 reads side A's fields; champ::B is the offset to the same fields of side B.
    for (int d : {0, int(champ::B)}) {
        QStringList noms;
        for (const QString &morceau : g.value(champ::noms1a4A + d).split(QLatin1Char(',')))
            noms.append(morceau.trimmed());
        const int position = int(noms.indexOf(nom));
        if (position >= 0)
            return equipe{g.value(champ::numEqA + d).trimmed(), noms, position};
    }
    return std::nullopt;
}

QString normalise_saisie(const QString &texte)
{
    // Typed or pasted, a name follows the bank's character rule.
    const QString t = texte_pour_banque(texte);
    // Only leading whitespace is skipped; trailing spaces are kept.
    int debut = 0;
    while (debut < t.size() && t.at(debut).isSpace())
        ++debut;
    return capitales(t.mid(debut));
}

bool initiale_acceptee(QChar c)
{
    static const QString accentuees = QStringLiteral("ÃÀÂÄÈÉÊËÏÎÕÔÖÙÜÇÑ");
    // A–Z, a digit or one of the listed accented capitals.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || accentuees.contains(c);
}

// Returns at most NB_CANDIDATS_MAX index records, each cut or padded to NB_CHAMPS_CANDIDAT fields.
// With no match, it returns one row holding the typed text with " ? " as club, which sans_fiche
// reads as a name without a record. A null index or blank text gives an empty list.
QList<QStringList> candidats(IndexNoms *index, const QString &texte)
{
    const QString T = texte.trimmed();
    if (!index || T.isEmpty())
        return {};
    QList<QStringList> trouves;
    // The index files a letter outside the initials (Ć) under its base one,
    // and a name whose key begins with an apostrophe (ŉ) with the names of
    // no initial.
    if (initiale_acceptee(T.at(0)) || T.at(0).isLetter() || T.at(0) == u'\'')
        for (const QStringList &fiche : index->cherche(T)) {
            QStringList c = fiche.mid(0, NB_CHAMPS_CANDIDAT);
            while (c.size() < NB_CHAMPS_CANDIDAT)
                c.append(QString());
            trouves.append(c);
            if (trouves.size() == NB_CANDIDATS_MAX)
                break;
        }
    if (trouves.isEmpty()) {
        QStringList seul(NB_CHAMPS_CANDIDAT, QString());
        seul[champ_index::nom_prenom] = T;
        seul[champ_index::Nom_Club] = QStringLiteral(" ? ");
        trouves.append(seul);
    }
    return trouves;
}

QCborMap lecture_dico(const QString &path_concours)
{
    // The competition's dictionary of registered names, with an empty map as the default value.
    return ValueFile::read(cheminJoint(path_concours, FICHIER_DICO), QCborMap()).toMap();
}

bool nom_refuse(const QCborMap &dico, const QString &nom)
{
    // An empty dictionary refuses nothing; past the exact key, every string key is compared under
    // the name rule.
    if (dico.isEmpty())
        return false;
    if (dico.contains(nom.trimmed()))
        return true;
    // A name registered in another form (an earlier build, a restore, its
    // base letters) is the same player.
    const QString cherche = nom_sous_la_regle(nom);
    for (auto it = dico.cbegin(); it != dico.cend(); ++it)
        if (it.key().isString() && un_joueur_une_ligne::meme_nom_de_joueur(it.key().toString(), cherche))
            return true;
    return false;
}

namespace {

void complete(QStringList &inscription)
{
    // Pads to NB_CHAMPS fields so indexed writes into the registration stay in range.
    while (inscription.size() < GESTION_BD_SQLITE::NB_CHAMPS)
        inscription.append(QString());
}

// What a pick of candidate `c` (with a record) writes in a name column: his
// name as the bank holds him is his bank name.
identite_inscrite::Joueur joueur_du_candidat(const QStringList &c)
{
    namespace ci = champ_index;
    const QString nom = c.value(ci::nom_prenom).trimmed();
    return {nom, c.value(ci::Nom_Club), c.value(ci::Licence), c.value(ci::Num_comite), c.value(ci::Num_club), nom};
}

// " VALIDER " stores the name typed to tell a namesake apart as a name alone:
// the refusal says so.
const deja_inscrit::Conseil CONSEIL_HOMONYME{QStringLiteral("« VALIDER »"), false};

} // namespace

bool autre_joueur_du_meme_nom(const QStringList &inscription, int k, const QStringList &candidat)
{
    // True only for a candidate with a record who bears player k's registered name yet is another
    // player, as when the wrong one of two namesakes was registered.
    if (candidat.isEmpty() || sans_fiche(candidat))
        return false;
    const identite_inscrite::Joueur inscrit = identite_inscrite::joueur_de(inscription, champ_inscription::joueur1 + k);
    const identite_inscrite::Joueur choisi = joueur_du_candidat(candidat);
    return choisi.nom == inscrit.nom.trimmed() && !identite_inscrite::meme_joueur(inscrit, choisi);
}

void applique_nom_saisi(QStringList &inscription, int k, const QString &nom, const Banques &banques)
{
    namespace ci = champ_inscription;
    // An unchanged name leaves the registration as it is.
    if (inscription.value(ci::joueur1 + k).trimmed() == nom.trimmed())
        return;
    complete(inscription);
    identite_inscrite::ecrit(inscription, ci::joueur1 + k,
                             identite_inscrite::apres_nom_tape(inscription, ci::joueur1 + k, nom.trimmed(),
                                                               banques));
}

bool sans_fiche(const QStringList &candidat) { return candidat.value(champ_index::Nom_Club) == QStringLiteral(" ? "); }

void applique_candidat(QStringList &inscription, int k, const QStringList &candidat, const QString &numEq,
                       const Banques &banques)
{
    namespace ci = champ_index;
    complete(inscription);
    // A candidate with no record is treated as typed text.
    if (sans_fiche(candidat))
        applique_nom_saisi(inscription, k, candidat.value(ci::nom_prenom), banques);
    else
        identite_inscrite::ecrit(inscription, champ_inscription::joueur1 + k, joueur_du_candidat(candidat));
    inscription[champ_inscription::rang] = numEq;
}

// An empty dictionary stays empty. Replaced names are removed first; then each picked candidate
// with a record is stored under its trimmed name with licence, name, club, committee and club
// number. A name both replaced and picked therefore ends up present.
QCborMap dico_apres_validation(const QCborMap &dico, const QList<QStringList> &choisis, const QStringList &remplaces)
{
    if (dico.isEmpty())
        return dico;
    QCborMap nouveau = dico;
    for (const QString &ancien : remplaces)
        nouveau.remove(ancien.trimmed());
    namespace ci = champ_index;
    for (const QStringList &c : choisis) {
        if (sans_fiche(c))
            continue;
        const QString nom = c.value(ci::nom_prenom).trimmed();
        nouveau[nom] = ValueFile::fromStringList(
            {c.value(ci::Licence), nom, c.value(ci::Nom_Club), c.value(ci::Num_comite), c.value(ci::Num_club)});
    }
    return nouveau;
}

validation valide(const QStringList &inscription_lue, const QString &numEq, const QStringList &avant,
                  const QStringList &apres, const QList<QStringList> &choix, const Banques &banques)
{
    validation v;
    v.inscription = inscription_lue;
    complete(v.inscription);
    v.inscription[champ_inscription::rang] = numEq;
    for (int k = 0; k < apres.size(); ++k) {
        const QString nom = apres.at(k).trimmed();
        const QString ancien = avant.value(k).trimmed();
        const QStringList c = choix.value(k);
        // The same name picked for another player of it (the wrong one of
        // two namesakes was registered) is a change too.
        if (nom == ancien && !autre_joueur_du_meme_nom(inscription_lue, k, c))
            continue;
        // A pick applies only while its name still equals the field's text; otherwise the typed
        // name wins.
        if (!c.isEmpty() && c.value(champ_index::nom_prenom).trimmed() == nom) {
            applique_candidat(v.inscription, k, c, numEq, banques);
            v.choisis.append(c);
        } else {
            applique_nom_saisi(v.inscription, k, nom, banques);
        }
        // Only a non-empty former name is recorded as replaced.
        if (!ancien.isEmpty())
            v.remplaces.append(ancien);
    }
    return v;
}

// Returns the refusal for the first player who repeats an earlier one of `joueurs` or is
// registered in another team, or nullopt when there is none.
std::optional<QString> nom_deja_inscrit(const QList<QStringList> &inscriptions, const QString &numEq,
                                        const QList<identite_inscrite::Joueur> &joueurs,
                                        identite_inscrite::JoueursDesBanques *banques)
{
    namespace ci = champ_inscription;
    const QString eq = numEq.trimmed();
    // Index of the team's first registration line, or -1 when the team has none.
    int sienne = -1;
    for (int i = 0; i < inscriptions.size() && sienne < 0; ++i)
        if (inscriptions.at(i).value(ci::rang).trimmed() == eq)
            sienne = i;
    // Players of every line of this team, compared below with each checked player.
    QList<identite_inscrite::Joueur> de_l_equipe;
    for (const QStringList &l : inscriptions)
        if (l.value(ci::rang).trimmed() == eq)
            for (int k = 0; k < 4; ++k)
                de_l_equipe.append(identite_inscrite::joueur_de(l, ci::joueur1 + k));
    for (int k = 0; k < joueurs.size(); ++k) {
        const identite_inscrite::Joueur &joueur = joueurs.at(k);
        const QString nom = joueur.nom.trimmed();
        if (nom.isEmpty())
            continue;
        // A repeat within the list names the team and the earlier player's place: a third player
        // matching the first gives place 1.
        for (int j = 0; j < k; ++j)
            if (un_joueur_une_ligne::meme_nom_de_joueur(joueurs.at(j).nom, nom))
                return fichiers_inscriptions::message_deja_inscrit(eq.toInt(), j + 1);
        // A player the team holds already is checked no more; a name of his
        // under another licence or bank name is another player.
        if (std::any_of(de_l_equipe.cbegin(), de_l_equipe.cend(), [&joueur](const identite_inscrite::Joueur &j) {
                return identite_inscrite::meme_joueur(j, joueur);
            }))
            continue;
        if (const auto p = deja_inscrit::ailleurs(inscriptions, sienne, joueur, banques))
            return deja_inscrit::message_ailleurs(inscriptions, *p, joueur, CONSEIL_HOMONYME);
    }
    return std::nullopt;
}

void dicos_apres_changement(QCborMap &dico_joueurs, QCborMap &dico_Eq, const QString &numEq, const QStringList &avant,
                            const QStringList &apres, const QMap<QString, QStringList> &fiches)
{
    const QString eq = numEq.trimmed();
    for (int k = 0; k < apres.size(); ++k) {
        const QString ancien = avant.value(k).trimmed();
        const QString nom = apres.at(k).trimmed();
        const auto fiche = fiches.constFind(nom);
        // A name kept changes nothing, unless another player of it was picked.
        if (nom == ancien && fiche == fiches.cend())
            continue;
        // An old name is dropped unless the team still holds it in another place, as when two
        // players swap.
        if (!ancien.isEmpty() && !apres.contains(ancien))
            dico_joueurs.remove(ancien);
        if (nom.isEmpty())
            continue;
        // A picked record is stored as the bank gives it, and a typed name gets a record made from
        // the text alone.
        dico_joueurs[nom] = fiche != fiches.cend() ? QCborValue(ValueFile::fromStringList(*fiche))
                                                   : QCborValue(fichiers_inscriptions::record_saisi(nom, true));
    }
    // The team's entry is rewritten from all its new names.
    dico_Eq[eq] = fichiers_inscriptions::equipe_tousjoueurs(eq, apres);
}

} // namespace changement_nom
