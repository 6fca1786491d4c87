// Typed entry of names: the prefix filter, registration of a name into the
// line being built, completion of a line, replacement of a name and what a
// refused duplicate says.
#include "registrations/etat_inscriptions.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "banks/refus_cellule.h"
#include "banks/un_joueur_une_ligne.h"
#include "formation/joueurs_melee.h"
#include "registrations/choix_banque.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/identite_inscrite.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QCborArray>
#include <utility>

using namespace champ_inscription;
using GESTION_BD_SQLITE::Gestion_bd_sqlite;

namespace {

const QString FEMININ_MASCULIN = QStringLiteral("FÉMININ / MASCULIN");
const QString TIREUR_MILIEU_POINTEUR = QStringLiteral("TIREUR / MILIEU / POINTEUR");

using couleur_joueur::est_prefixe;
using couleur_joueur::sans_prefixe;


// A typed entry that is a licence number (lecture_licence) is never a
// player's name: when it comes here its holder was not found, or it is a
// licence in no form. Empty for a name.
QString refus_licence_tapee(QStringView nom)
{
    nom = sans_prefixe(nom);
    const LectureLicence lue = lecture_licence(nom);
    if (lue.etat == LectureLicence::Licence)
        return QStringLiteral("Licence %1 inconnue : aucun joueur de la banque fédérale ne la porte. Tapez son nom et "
                              "son prénom, ou passez sa carte au lecteur.")
            .arg(lue.licence);
    if (lue.etat == LectureLicence::Refusee)
        return QStringLiteral("« %1 » n'est pas un numéro de licence : une licence s'écrit en chiffres, 8 au plus, "
                              "groupés au besoin par des blancs, des points ou des tirets. Tapez son nom et son "
                              "prénom, ou passez sa carte au lecteur.")
            .arg(nom);
    return {};
}

// The refusal of a name that holds no letter nor digit (an accent alone, a
// symbol): it names nobody.
QString message_nom_sans_lettre(QStringView nom)
{
    return QStringLiteral("« %1 » n'est pas un nom : un nom porte au moins une lettre ou un chiffre.").arg(nom);
}

// The refusal of a text made only of blanks or invisible characters, which
// the rule takes out: nothing is left of a name.
QString message_nom_vide()
{
    return QStringLiteral("Le nom tapé est vide : il ne porte que des blancs ou des caractères invisibles, et un nom "
                          "porte au moins une lettre ou un chiffre. Tapez le nom et le prénom du joueur, ou passez sa "
                          "carte au lecteur.");
}

// A name as typed, picked or scanned, as it is compared and stored: in
// capitals (one character for one), under the bank's character rule (invisible and direction
// characters out, a tab or a line break a blank, accents composed), so that one player is one
// name whichever way he came in.
QString nom_saisi(const QString &texte) { return capitales(texte_pour_banque(texte)); }

// The type colour of a bank pick under the balancing choice.
QString couleur_choix(const QStringList &record, const QString &equilibrage)
{
    if (equilibrage == FEMININ_MASCULIN)
        return record.value(2) == QStringLiteral("F") ? couleur_joueur::FEMME : couleur_joueur::NEUTRE;
    if (equilibrage != TIREUR_MILIEU_POINTEUR)
        return couleur_joueur::NEUTRE;
    if (record.value(3) == QStringLiteral("T"))
        return couleur_joueur::TIREUR;
    if (record.value(3) == QStringLiteral("P"))
        return couleur_joueur::POINTEUR;
    return couleur_joueur::NEUTRE;
}

// A name typed, a namesake's told apart too, longer than a bank takes one:
// refused in the bank's words. A bank player's own name comes whole (a bank
// takes a name and a first name of that length each).
QString refus_nom_tape_trop_long(const SourceNom &source, const QString &nom)
{
    const QString banque = nom_banque(source);
    if (nom == banque || banque.size() > LONGUEUR_MAX_NOM)
        return {};
    const QString refus = refus_nom_trop_long(sans_prefixe(nom));
    return refus.isEmpty() ? refus : refus + QLatin1Char('.');
}

} // namespace

QString nom_banque(const SourceNom &source)
{
    if (!source.nom_banque.isEmpty())
        return source.nom_banque;
    if (source.type == SourceNom::Choix && !choix_banque::est_inconnu(source.record))
        return nom_saisi(source.record.value(0)).trimmed();
    if (source.type == SourceNom::Lecteur)
        return nom_saisi(source.record.value(0) + QLatin1Char(' ') + source.record.value(1)).trimmed();
    return {};
}

QString EtatInscriptions::filtre_frappe(const QString &texte)
{
    QString t = nom_saisi(texte);
    qsizetype debut = 0;
    while (debut < t.size() && t.at(debut).isSpace())
        ++debut;
    t = t.mid(debut);
    if (t.isEmpty())
        return texte; // blanks or invisible characters alone stay, for Return to say they name nobody
    if (t.size() == 1)
        return t; // a lone prefix left in the box
    const QChar c = t.front();
    if (config().equilibrage == FEMININ_MASCULIN) {
        if (c == u':' || c == u'!')
            return t.mid(1);
        if (c == u'*')
            m_type_retenu = QStringLiteral("F");
    } else if (config().equilibrage == TIREUR_MILIEU_POINTEUR) {
        if (c == u'*')
            return t.mid(1);
        if (c == u'!')
            m_type_retenu = QStringLiteral("T");
        else if (c == u':')
            m_type_retenu = QStringLiteral("P");
    }
    return t;
}

QString EtatInscriptions::message_deja_inscrit(const Position &p, const QString &nom, const QString &licence,
                                              bool de_la_banque, bool lecteur_en_marche) const
{
    const QStringList &ligne = p.index < nb_lignes() ? m_listT.at(p.index) : m_line_ins;
    return deja_inscrit::message(ligne, p.index + 1, p, nom, licence, de_la_banque, lecteur_en_marche);
}

ResultatSaisie EtatInscriptions::refus_doublon(const Position &p, const QString &nom, const SourceNom &source,
                                               const QString &licence)
{
    ResultatSaisie r;
    r.etat = ResultatSaisie::Doublon;
    r.message = message_deja_inscrit(p, nom, licence, !nom_banque(source).isEmpty(), source.lecteur_en_marche);
    if (p.homonyme && source.type != SourceNom::Saisie) {
        m_homonyme_refuse = source;
        m_cle_homonyme_refuse = un_joueur_une_ligne::cle_nom_de_joueur(sans_prefixe(nom));
    }
    return r;
}

SourceNom EtatInscriptions::source_apres_homonyme(const QString &nom, const SourceNom &source) const
{
    // Kept through refused entries, until a name is registered. His name
    // followed by what tells him apart, as names are compared: the spelling
    // of the registered namesake, a stray sign or another accent, keeps him
    // too (« ST JEAN LUC 2 » for « ST. JEAN LUC »).
    if (!m_homonyme_refuse || source.type != SourceNom::Saisie || m_homonyme_refuse->record.size() < 2
        || m_cle_homonyme_refuse.isEmpty())
        return source;
    const QString n = sans_prefixe(nom).trimmed().toString();
    const QString cle = un_joueur_une_ligne::cle_nom_de_joueur(n);
    if (cle.size() <= m_cle_homonyme_refuse.size() + 1 || !cle.startsWith(m_cle_homonyme_refuse)
        || cle.at(m_cle_homonyme_refuse.size()) != u' ')
        return source;
    // The namesake refused, under the name typed to tell him apart: the
    // same bank player.
    SourceNom s = *m_homonyme_refuse;
    s.nom_banque = nom_banque(*m_homonyme_refuse);
    s.record[0] = n;
    if (s.type == SourceNom::Lecteur)
        s.record[1] = QString();
    return s;
}

QString EtatInscriptions::couleur_saisie(const SourceNom &source, QString &nom) const
{
    if (config().choisies())
        return couleur_joueur::NEUTRE;
    // In a mêlée the type lives in the colour, never in the stored name.
    QString couleur = couleur_joueur::NEUTRE;
    const bool prefixe = !nom.isEmpty() && est_prefixe(nom.front());
    if (source.type == SourceNom::Choix)
        couleur = couleur_choix(source.record, config().equilibrage);
    else if (source.type == SourceNom::Lecteur)
        couleur = source.fg.isEmpty() ? couleur : source.fg;
    else if (prefixe)
        couleur = couleur_joueur::couleur_du_prefixe(nom.front());
    if (prefixe)
        nom = nom.mid(1).trimmed();
    return couleur;
}

ResultatSaisie EtatInscriptions::Return_WN(const QString &texte, const SourceNom &source_donnee)
{
    ResultatSaisie r;
    const QString t = nom_saisi(texte);
    const SourceNom source = source_apres_homonyme(t, source_donnee);
    if (t.trimmed().size() == 1 && est_prefixe(t.trimmed().front())) {
        r.etat = ResultatSaisie::PrefixeSeul;
        return r;
    }
    QString nom = t.trimmed();
    identite_inscrite::Joueur j;
    if (source.type == SourceNom::Lecteur) {
        nom = nom_saisi(source.record.value(0) + QLatin1Char(' ') + source.record.value(1)).trimmed();
        j.club = source.record.value(5);
        j.licence = source.licence_federale || source.licence.isEmpty() ? source.record.value(6) : source.licence;
        j.cd = source.record.value(7);
        j.numclub = source.record.value(8);
    } else if (source.type == SourceNom::Choix) {
        // The bank's own name, whatever was typed to find him ("COEUR" for CŒUR).
        if (!source.record.value(0).trimmed().isEmpty())
            nom = nom_saisi(source.record.value(0)).trimmed();
        j.club = source.record.value(4);
        j.licence = source.record.value(5);
        j.cd = source.record.value(6);
        j.numclub = source.record.value(7);
    }
    j.nom_banque = nom_banque(source);
    if (m_cota_atteint)
        return r;
    if (nom.isEmpty()) {
        if (!texte.isEmpty()) {
            r.etat = ResultatSaisie::Doublon;
            r.message = message_nom_vide();
        }
        return r;
    }
    if (source.type == SourceNom::Saisie) {
        if (QString refus = refus_licence_tapee(nom); !refus.isEmpty()) {
            r.etat = ResultatSaisie::Doublon;
            r.message = std::move(refus);
            return r;
        }
    }
    if (QString refus = refus_nom_tape_trop_long(source, nom); !refus.isEmpty()) {
        r.etat = ResultatSaisie::Doublon;
        r.message = std::move(refus);
        return r;
    }
    if (const auto doublon = voir_si_deja_inscrit(nom, std::nullopt, j.licence, j.nom_banque))
        return refus_doublon(*doublon, nom, source, j.licence);
    const QString couleur = couleur_saisie(source, nom);
    if (nom.isEmpty())
        return r;
    if (!nom_lisible(nom)) {
        r.etat = ResultatSaisie::Doublon;
        r.message = message_nom_sans_lettre(nom);
        return r;
    }
    j.nom = nom;
    const int x = m_colonne;
    r.nom = nom;
    r.couleur = couleur;
    r.colonne = x;
    QStringList pick = source.record;
    if (!pick.isEmpty())
        pick[0] = nom; // a namesake told apart goes under his new name
    const QCborValue record = source.type == SourceNom::Choix
        ? QCborValue(ValueFile::fromStringList(pick))
        : QCborValue(fichiers_inscriptions::record_saisi(nom, x == config().NB_COLONNES_NOM()));

    if (x < config().NB_COLONNES_NOM()) {
        m_line_ins[fg_joueur] = couleur;
        identite_inscrite::ecrit(m_line_ins, x, j);
        m_dico_joueurs[nom] = record;
        ++m_colonne;
        m_homonyme_refuse.reset();
        r.etat = ResultatSaisie::NomPlace;
        return r;
    }

    // The last name: the line is registered.
    const QString n = prochain_numero();
    QStringList ligne = m_line_ins;
    identite_inscrite::ecrit(ligne, x, j);
    ligne[fg_joueur] = couleur;
    ligne[rang] = n;
    if (apres_coup()) {
        // Kept apart until SUITE; the pending file keeps them meanwhile.
        m_listT.append(ligne);
        m_rowids.append(-1);
        m_apres_coup.append(nb_lignes() - 1);
        const QString erreur = enregistre_en_attente();
        if (!erreur.isEmpty()) {
            m_listT.removeLast();
            m_rowids.removeLast();
            m_apres_coup.removeLast();
            r.etat = ResultatSaisie::Echec;
            r.message = erreur;
            return r;
        }
        if (quota_applicable() && m_apres_coup.size() >= m_origine.cota_list_apres_coup) {
            m_cota_atteint = true;
            r.quota_atteint = true;
        }
    } else {
        try {
            Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P));
            bd.creation_bd();
            m_rowids.append(bd.ajout_1_ligne(ligne, {}, n));
        } catch (const CarreauError &e) {
            r.etat = ResultatSaisie::Echec;
            r.message = e.message();
            return r;
        }
        m_listT.append(ligne);
    }

    m_dico_joueurs[nom] = record;
    m_dico_Eq[n] = fichiers_inscriptions::equipe_tousjoueurs(n, ligne.mid(1, 4));
    r.erreur_fichiers = enregistre_dicos();
    m_homonyme_refuse.reset();
    r.etat = ResultatSaisie::LigneComplete;
    r.index_ligne = nb_lignes() - 1;
    nouvelle_ligne();
    compte_nb_inscriptions_valides();
    return r;
}

ResultatSaisie EtatInscriptions::Return_WModif(int index, int colonne, const QString &texte,
                                              const SourceNom &source_donnee)
{
    ResultatSaisie r;
    r.index_ligne = index;
    r.colonne = colonne;
    const bool en_cours = index < 0;
    if (colonne < 1 || colonne > config().NB_COLONNES_NOM() || (en_cours && colonne >= m_colonne)
        || (!en_cours && (index >= nb_lignes() || est_radiee(index) || voir_si_verouillage_apc(index))))
        return r;
    // Kept whole, as a name typed in the entry box: the cell shows its start.
    QString candidat = nom_saisi(texte).trimmed();
    const SourceNom source = source_apres_homonyme(candidat, source_donnee);
    if (candidat.isEmpty()) {
        if (!texte.isEmpty()) {
            r.etat = ResultatSaisie::Doublon;
            r.message = message_nom_vide();
        }
        return r;
    }
    m_type_retenu.clear();

    identite_inscrite::Joueur j;
    QString couleur = couleur_joueur::NEUTRE;
    const identite_inscrite::BanquesDuNom banques{m_banques, m_banque_reference ? *m_banque_reference : QString()};
    const QStringList &ligne_avant = en_cours ? m_line_ins : m_listT.at(index);
    if (source.type == SourceNom::Choix) {
        // The text offered alone, picked, is the name typed.
        j = choix_banque::est_inconnu(source.record)
            ? identite_inscrite::apres_nom_tape(ligne_avant, colonne, nom_saisi(source.record.value(0)).trimmed(), banques)
            : identite_inscrite::Joueur{nom_saisi(source.record.value(0)).trimmed(), source.record.value(4),
                                        source.record.value(5), source.record.value(6), source.record.value(7),
                                        nom_banque(source)};
        if (config().melee())
            couleur = couleur_choix(source.record, config().equilibrage);
    } else {
        couleur = couleur_saisie({}, candidat);
        j.nom = candidat;
        if (source.type == SourceNom::Lecteur) { // a scan brings his club and licence
            j = {candidat,
                 source.record.value(5),
                 source.licence_federale || source.licence.isEmpty() ? source.record.value(6) : source.licence,
                 source.record.value(7),
                 source.record.value(8),
                 nom_banque(source)};
        } else {
            // A name corrected by hand is the same player, who keeps his
            // licence, club and bank name; another name is another player.
            j = identite_inscrite::apres_nom_tape(ligne_avant, colonne, candidat, banques);
        }
    }
    if (j.nom.isEmpty())
        return r;
    if (source.type == SourceNom::Saisie) {
        if (QString refus = refus_licence_tapee(j.nom); !refus.isEmpty()) {
            r.etat = ResultatSaisie::Doublon;
            r.message = std::move(refus);
            return r;
        }
    }
    if (!nom_lisible(j.nom)) {
        r.etat = ResultatSaisie::Doublon;
        r.message = message_nom_sans_lettre(j.nom);
        return r;
    }
    if (QString refus = refus_nom_tape_trop_long(source, j.nom); !refus.isEmpty()) {
        r.etat = ResultatSaisie::Doublon;
        r.message = std::move(refus);
        return r;
    }
    const Position editee{en_cours ? nb_lignes() : index, colonne, false};
    // A scan was checked by the reader, but not against the edited cell's
    // namesakes with their licences: checked again.
    if (const auto doublon = voir_si_deja_inscrit(j.nom, editee, j.licence, j.nom_banque))
        return refus_doublon(*doublon, j.nom, source, j.licence);
    r.nom = j.nom;
    r.couleur = couleur;

    // A stored name changes its dictionaries too: refused whole while they
    // cannot be read, as a name taken out of memory alone would come back
    // from the file.
    if (!en_cours) {
        if (const QString refus = refus_dicos(); !refus.isEmpty()) {
            r.etat = ResultatSaisie::Echec;
            r.message = refus;
            return r;
        }
    }
    QStringList &ligne = en_cours ? m_line_ins : m_listT[index];
    const QStringList avant = ligne;
    identite_inscrite::ecrit(ligne, colonne, j);
    if (config().melee())
        ligne[fg_joueur] = couleur;

    if (!en_cours) {
        QString erreur;
        bool relire = false;
        if (rowid(index) < 0) {
            erreur = enregistre_en_attente();
        } else {
            // The six cells of the name and the colour, in the row shown.
            Gestion_bd_sqlite::MajLigne maj{rowid(index), ligne.at(rang), {}};
            for (int c : {colonne, colonne + DECALAGE_CLUB, colonne + DECALAGE_LICENCE, colonne + DECALAGE_CD,
                          colonne + DECALAGE_NUMCLUB, colonne + DECALAGE_NOM_BANQUE, int(fg_joueur)})
                maj.colonnes.insert(c, ligne.at(c));
            try {
                Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P)).maj_lignes({maj});
            } catch (const CarreauError &e) {
                erreur = e.message();
                relire = true;
            }
        }
        if (!erreur.isEmpty()) {
            ligne = avant;
            r.etat = ResultatSaisie::Echec;
            r.message = relire ? echec_store(erreur) : erreur;
            r.recharge = relire;
            return r;
        }
    }

    // The side files follow the new name.
    const QString ancien = avant.at(colonne);
    if (ancien != j.nom)
        m_dico_joueurs.remove(ancien);
    m_dico_joueurs[j.nom] = source.type == SourceNom::Choix
        ? QCborValue(ValueFile::fromStringList(source.record))
        : QCborValue(fichiers_inscriptions::record_saisi(j.nom, !en_cours));
    if (!en_cours) {
        m_dico_Eq[ligne.at(rang)] = fichiers_inscriptions::equipe_tousjoueurs(ligne.at(rang), ligne.mid(1, 4));
        r.erreur_fichiers = enregistre_dicos();
    }
    m_homonyme_refuse.reset();
    r.etat = ResultatSaisie::Remplace;
    compte_nb_inscriptions_valides();
    return r;
}

void EtatInscriptions::abandonne_ligne_en_cours()
{
    for (int x = 1; x < m_colonne; ++x)
        m_dico_joueurs.remove(m_line_ins.at(x));
    nouvelle_ligne();
}

void EtatInscriptions::lit_dicos()
{
    if (m_dicos_lus)
        return;
    QCborMap joueurs = fichiers_inscriptions::lecture_dico(fichiers_inscriptions::chemin_dico_joueurs(m_P));
    QCborMap equipes = fichiers_inscriptions::lecture_dico(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(m_P));
    // What was typed while they could not be read goes over what they hold.
    for (auto it = m_dico_joueurs.cbegin(); it != m_dico_joueurs.cend(); ++it)
        joueurs[it.key()] = it.value();
    for (auto it = m_dico_Eq.cbegin(); it != m_dico_Eq.cend(); ++it)
        equipes[it.key()] = it.value();
    m_dico_joueurs = std::move(joueurs);
    m_dico_Eq = std::move(equipes);
    m_dicos_lus = true;
}

QString EtatInscriptions::refus_dicos()
{
    try {
        lit_dicos();
    } catch (const CarreauError &e) {
        return e.message() + QStringLiteral(" Rien n'est changé : recommencez quand ce fichier pourra être lu.");
    }
    return {};
}

QString EtatInscriptions::enregistre_dicos()
{
    // Never written over before they are read: a failed read is tried again
    // at each change, and the names typed meanwhile wait in memory.
    try {
        lit_dicos();
    } catch (const CarreauError &e) {
        return e.message()
            + QStringLiteral(" L'inscription est enregistrée ; les noms saisis depuis l'ouverture seront ajoutés à ce "
                             "fichier dès qu'il pourra être lu.");
    }
    try {
        fichiers_inscriptions::enregistre_dico(fichiers_inscriptions::chemin_dico_joueurs(m_P), m_dico_joueurs);
        fichiers_inscriptions::enregistre_dico(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(m_P), m_dico_Eq);
    } catch (const CarreauError &e) {
        return e.message();
    }
    return {};
}

QString EtatInscriptions::enregistre_en_attente()
{
    QList<QStringList> lignes = m_listT.mid(m_nb_ouverture);
    for (QStringList &l : lignes)
        l[reserve16] = QString("");
    try {
        fichiers_inscriptions::enregistre_apres_coup_en_attente(m_P, lignes);
    } catch (const CarreauError &e) {
        return e.message();
    }
    return {};
}
