// The duplicate check of a name entered in the registrations: the player
// himself by his licence or his bank name, then his name.
#include "registrations/deja_inscrit.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "banks/un_joueur_une_ligne.h"
#include "formation/joueurs_melee.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"

using namespace champ_inscription;
using couleur_joueur::sans_prefixe;

namespace deja_inscrit {

namespace {

using identite_inscrite::JoueursDesBanques;

// The line of the player of `licence` known as `son_nom` (his bank name,
// or the name typed).
std::optional<Place> inscrit_sous_sa_licence(const Parcours &inscrits, JoueursDesBanques *banques,
                                             const QString &licence, const QString &son_nom)
{
    // A line whose bank name goes with its cell is the bank player of its
    // licence and bank name. Any other line holding his licence is he (an
    // earlier version kept no bank name, or the bank name of a player it
    // replaced), unless the banks hold two players under that licence: then
    // its cell shows him or not.
    const QString lui = un_joueur_une_ligne::cle_joueur(licence, son_nom, {});
    std::optional<bool> partagee;
    const auto licence_partagee = [&] {
        if (!partagee) {
            QSet<QString> joueurs = banques ? banques->sous_licence(licence) : QSet<QString>();
            joueurs.insert(lui);
            partagee = joueurs.size() > 1;
        }
        return *partagee;
    };
    return inscrits([&](const Inscrit &inscrit) -> std::optional<bool> {
        if (inscrit.licence() != licence)
            return std::nullopt;
        const QString nom_banque = inscrit.nom_banque();
        const bool meme = !nom_banque.isEmpty()
            ? un_joueur_une_ligne::meme_nom_de_joueur(nom_banque, son_nom)
            : identite_inscrite::cellule_montre_a_une_faute_pres(inscrit.nom(), son_nom) || !licence_partagee();
        return meme ? std::optional<bool>(false) : std::nullopt;
    });
}

// The line of a bank player without a licence.
std::optional<Place> inscrit_sous_son_nom_de_banque(const Parcours &inscrits, const QString &nom_banque)
{
    // A bank player without a licence is his bank name.
    return inscrits([&](const Inscrit &inscrit) -> std::optional<bool> {
        if (!inscrit.licence().isEmpty())
            return std::nullopt;
        const QString sien = inscrit.nom_banque();
        if (!sien.isEmpty() && meme_nom(sien, nom_banque))
            return false;
        return std::nullopt;
    });
}

// The line of his name, or of a namesake's; `lui` is what tells him apart
// (identite_inscrite::cle_distinctive), empty for a name typed.
std::optional<Place> inscrit_sous_son_nom(const Parcours &inscrits, JoueursDesBanques *banques, const QString &nom,
                                          const QString &lui)
{
    // A name that is one with a registered name (as a name typed over a
    // registered one is still his: un_joueur_une_ligne::meme_nom_de_joueur)
    // is that player, unless they are two players: the banks hold two
    // players of that name, or the two lines say two players (a namesake,
    // refused too, as the competition knows its players by name, and told
    // how to tell him apart).
    const QString cle = un_joueur_une_ligne::cle_nom_de_joueur(nom);
    std::optional<QSet<QString>> de_ce_nom;
    return inscrits([&](const Inscrit &inscrit) -> std::optional<bool> {
        // Under the bank's character rule: a line stored by an earlier build
        // may hold another form of its letters. A text of signs alone has no
        // key: only the same text is it.
        if (cle.isEmpty() ? !meme_nom(inscrit.nom(), nom) : !un_joueur_une_ligne::a_pour_nom_de_joueur(inscrit.nom(), cle))
            return std::nullopt;
        if (!de_ce_nom) {
            // The banks asked for the name as typed, and for it without its
            // stray signs (« DUPONT JEAN. »: the players DUPONT JEAN).
            de_ce_nom.emplace();
            if (banques)
                for (const QString &forme : a_pour_cle(nom, cle) ? QStringList{nom} : QStringList{nom, cle})
                    for (const QString &joueur : banques->de_nom(forme).keys())
                        de_ce_nom->insert(joueur);
        }
        QSet<QString> joueurs = *de_ce_nom;
        // Who the registered one is: his licence with his bank name (or his
        // cell's), or a bank player without a licence by his bank name;
        // nobody in particular for a name typed.
        const QString licence = inscrit.licence();
        const QString nom_banque = inscrit.nom_banque();
        const QString inscrit_lui = identite_inscrite::cle_distinctive(
            licence, !licence.isEmpty() && nom_banque.isEmpty() ? inscrit.nom().toString() : nom_banque);
        for (const QString &j : {lui, inscrit_lui})
            if (!j.isEmpty())
                joueurs.insert(j);
        return joueurs.size() > 1;
    });
}

} // namespace

QStringView Inscrit::nom() const { return sans_prefixe(ligne.at(x)); }

QString Inscrit::licence() const { return licence_en_forme(ligne.value(x + DECALAGE_LICENCE)); }

QString Inscrit::nom_banque() const { return identite_inscrite::nom_banque_valable(ligne, x); }

std::optional<Place> cherche(const Parcours &inscrits, JoueursDesBanques *banques, const QString &nom,
                             const QString &licence, const QString &nom_banque)
{
    const QString valeur = texte_pour_banque(sans_prefixe(nom)).trimmed();
    if (valeur.isEmpty())
        return std::nullopt;
    const QString lic = licence_en_forme(licence);
    const QString banque = texte_pour_banque(nom_banque).trimmed();
    const QString son_nom = banque.isEmpty() ? valeur : banque;
    // The player himself first, as the banks tell one from another.
    if (!lic.isEmpty()) {
        if (const auto p = inscrit_sous_sa_licence(inscrits, banques, lic, son_nom))
            return p;
    } else if (!banque.isEmpty()) {
        if (const auto p = inscrit_sous_son_nom_de_banque(inscrits, banque))
            return p;
    }
    return inscrit_sous_son_nom(inscrits, banques, valeur,
                                identite_inscrite::cle_distinctive(lic, lic.isEmpty() ? banque : son_nom));
}

std::optional<Place> ailleurs(const QList<QStringList> &lignes, int sauf, const identite_inscrite::Joueur &joueur,
                              JoueursDesBanques *banques)
{
    const auto inscrits = [&](const Test &test) -> std::optional<Place> {
        for (int i = int(lignes.size()) - 1; i >= 0; --i) {
            const QStringList &ligne = lignes.at(i);
            if (i == sauf || ligne.value(rang).contains(QLatin1Char('=')))
                continue;
            for (int x = 1; x <= 4 && x < ligne.size(); ++x) {
                const Inscrit inscrit{ligne, x};
                if (inscrit.nom().isEmpty())
                    continue;
                if (const std::optional<bool> homonyme = test(inscrit))
                    return Place{i, x, *homonyme};
            }
        }
        return std::nullopt;
    };
    return cherche(inscrits, banques, joueur.nom, joueur.licence, joueur.nom_banque);
}

QString message(const QStringList &ligne, int numero, const Place &p, const QString &nom_autre, const QString &licence,
                bool de_la_banque, bool lecteur_en_marche, const Conseil &conseil)
{
    if (!p.homonyme)
        return fichiers_inscriptions::message_deja_inscrit(numero, p.colonne);
    const QString nom = sans_prefixe(ligne.value(p.colonne)).toString();
    // The other one is told apart under his own spelling, the name that the
    // registration keeps his licence and club under.
    QString autre_nom = sans_prefixe(nom_autre).trimmed().toString();
    if (autre_nom.isEmpty())
        autre_nom = nom;
    const QString inscrit = licence_en_forme(ligne.value(p.colonne + DECALAGE_LICENCE));
    const QString autre = licence_en_forme(licence);
    // One pass of the placeholders: a name holding "%" is shown as it is.
    const QString de_inscrit = inscrit.isEmpty() ? QString() : QStringLiteral(", licence %1,").arg(inscrit);
    const QString de_autre = autre.isEmpty() ? QStringLiteral(",") : QStringLiteral(", licence %1,").arg(autre);
    const QString garde = autre.isEmpty() && !de_la_banque ? QStringLiteral(".")
        : !conseil.garde_sa_fiche ? QStringLiteral(" : ce nom est enregistré sans licence ni club.")
        : !autre.isEmpty()        ? QStringLiteral(" : il garde sa licence et son club.")
                                  : QStringLiteral(" : il garde son club.");
    // The reader takes the keys while it reads: it is stopped first.
    const QString arret = lecteur_en_marche
        ? QStringLiteral(" arrêtez le lecteur (bouton « LECTEUR ACTIF »), puis")
        : QString();
    return QStringLiteral("Homonyme : %1%2 est déjà inscrit Rang %3 colonne Nom%4. Pour inscrire l'autre %8%5%7 tapez "
                          "« %8 » suivi de ce qui le distingue (« %8 2 », sa ville) puis %9%6")
        .arg(nom, de_inscrit, QString::number(numero), QString::number(p.colonne), de_autre, garde, arret, autre_nom,
             conseil.valide_par);
}

QString message_ailleurs(const QList<QStringList> &lignes, const Place &p, const identite_inscrite::Joueur &joueur,
                         const Conseil &conseil)
{
    const QStringList &ligne = lignes.at(p.index);
    return message(ligne, ligne.value(rang).trimmed().toInt(), p, joueur.nom, joueur.licence,
                   !joueur.nom_banque.trimmed().isEmpty(), false, conseil);
}

} // namespace deja_inscrit

std::optional<EtatInscriptions::Position> EtatInscriptions::premier_inscrit(std::optional<Position> editee,
                                                                          const deja_inscrit::Test &test) const
{
    const auto dans = [&](const QStringList &ligne, int i, int x) -> std::optional<Position> {
        if (editee && editee->index == i && editee->colonne == x)
            return std::nullopt;
        if (const std::optional<bool> homonyme = test(deja_inscrit::Inscrit{ligne, x}))
            return Position{i, x, *homonyme};
        return std::nullopt;
    };
    const int N = config().NB_COLONNES_NOM();
    for (int i = nb_lignes() - 1; i >= 0; --i) {
        const QStringList &ligne = m_listT.at(i);
        if (ligne.at(rang).contains(QLatin1Char('=')))
            continue;
        for (int x = 1; x <= N; ++x)
            if (const auto p = dans(ligne, i, x))
                return p;
    }
    for (int x = 1; x < m_colonne; ++x)
        if (const auto p = dans(m_line_ins, nb_lignes(), x))
            return p;
    return std::nullopt;
}

std::optional<EtatInscriptions::Position> EtatInscriptions::voir_si_deja_inscrit(const QString &nom,
                                                                                 std::optional<Position> editee,
                                                                                 const QString &licence,
                                                                                 const QString &nom_banque) const
{
    return deja_inscrit::cherche([&](const deja_inscrit::Test &test) { return premier_inscrit(editee, test); },
                                 m_banques, nom, licence, nom_banque);
}
