/*
 * Checks the entry row where a new player is typed column by column, moves it along, then turns
 * the finished row into a bank line and writes it to a file of its own. Return_WN cleans the typed
 * text, has valeur_admise check it for its column, writes it into the row's cells and chooses what
 * follows: another column, a duplicate found by name or by licence, or completion. The card year
 * accepted is kept in dtDatetime, which the caller holds between Returns and which fills the year
 * cell of later rows. ligne_saisie builds the line from the cells, and enregistre_fiche_joueur
 * stores its fields as a CBOR array.
 */
#include "banks/saisie_adherent.h"

#include "banks/caracteres_banque.h"
#include "banks/codage_pour_licence_CR.h"
#include "banks/forme_licence.h"
#include "banks/nom_fichier_sur.h"
#include "banks/numero_club.h"
#include "banks/verifie_date.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QDir>

namespace saisie_adherent {

namespace {

using namespace champ_adherent;

// Under the character rule: a line an earlier build stored decomposed, or
// with SS for ß, is the same player as the name typed.
QString cle(const QString &nom, const QString &prenom)
{
    // Both sides of a name comparison pass through this key, so "Dupont" and "Jean" are compared
    // as the single upper-cased string built from their bank forms joined by one blank.
    return (nom_pour_banque(nom) + QLatin1Char(' ') + nom_pour_banque(prenom)).toUpper();
}


// The club that CLUB auto fills in: the organizing club's name, stored
// without surrounding blanks like every club typed, so that the club is one
// club in the lists and sorts.
QString club_auto(const OptionsSaisie &options) { return capitales(options.nom_logo.trimmed()); }

// The result carries position -1 because it names no line of the bank.
SuiteReturn colonne_suivante(int colonne, const QString &texte_WN = QString())
{
    return {SuiteReturn::Colonne, colonne, texte_WN, -1, {}};
}

// The card year is written into the Reprise cell before Completion is returned, because the caller
// builds the new line from the cells.
SuiteReturn completion(QStringList &cellules, const QString &annee)
{
    cellules[Reprise] = annee;
    return {SuiteReturn::Completion, 0, QString(), -1, {}};
}

} // namespace

// Only the Reprise column can change dtDatetime, through verifie_annee_reprise. Columns not listed
// are returned cleaned but otherwise unchecked.
std::optional<QString> valeur_admise(int colonne, const QString &tapee, QString &dtDatetime)
{
    // A paste may bring invisible characters: typed text follows the bank's
    // character rule.
    const QString valeur = texte_pour_banque(tapee).trimmed();
    switch (colonne) {
    case nom:
    case prenom:
        // A name that names nobody, or that its member card could not carry
        // whole, is refused.
        if (!nom_lisible(valeur) || valeur.size() > LONGUEUR_MAX_NOM)
            return std::nullopt;
        return valeur;
    case Nom_Club:
        if (valeur.isEmpty())
            return std::nullopt;
        return valeur;
    // An empty birth date is admitted as it is. Otherwise voir_si_date_correcte gives either the
    // stored form or DATE_INCORRECTE.
    case Naissance: {
        if (valeur.isEmpty())
            return valeur;
        // A day of the calendar: 31/02/2000 has the form of a date, not its meaning.
        const QString date = voir_si_date_correcte(valeur);
        if (date == DATE_INCORRECTE || !date_du_calendrier(date))
            return std::nullopt;
        return date;
    }
    case Sexe:
        if (valeur == QLatin1String("M") || valeur == QLatin1String("F"))
            return valeur;
        return std::nullopt;
    case TouP:
        if (valeur.isEmpty() || valeur == QLatin1String("T") || valeur == QLatin1String("P"))
            return valeur;
        return std::nullopt;
    case Reprise:
        if (!verifie_annee_reprise(valeur, dtDatetime))
            return std::nullopt;
        return valeur;
    case Licence:
        return licence_tapee(valeur);
    case Num_comite:
        if (valeur.isEmpty())
            return valeur;
        return numero_comite_complet(valeur);
    case Num_club:
        if (valeur.isEmpty())
            return valeur;
        return numero_club_complet(valeur);
    default:
        return valeur;
    }
}

// For example, " 2024 " is accepted and sets dtDatetime to "2024", and "24" is refused and leaves
// dtDatetime unchanged. An empty year is accepted and clears dtDatetime.
bool verifie_annee_reprise(const QString &an, QString &dtDatetime)
{
    const QString valeur = an.trimmed();
    if (!valeur.isEmpty()) {
        if (valeur.size() != 4)
            return false;
        for (const QChar c : valeur)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    }
    dtDatetime = valeur;
    return true;
}

// A linear scan that returns the first match. indW lets a line being edited skip itself.
std::optional<int> voir_si_nom_prenom_deja_inscrit(const banque_adherents &banque, const QString &nom,
                                                   const QString &prenom, std::optional<int> indW)
{
    const QString cherchee = cle(nom, prenom);
    for (int i = 0; i < banque.size(); ++i) {
        if (indW && *indW == i)
            continue;
        if (cle(banque.at(i).valeur(champ_adherent::nom), banque.at(i).valeur(champ_adherent::prenom)) == cherchee)
            return i;
    }
    return std::nullopt;
}

std::optional<int> voir_si_licence_deja_prise(const banque_adherents &banque, const QString &licence,
                                              std::optional<int> indW)
{
    // Each side in the one form: a line an earlier build stored as "1234567"
    // holds the licence 01234567.
    const QString cherchee = licence_en_forme(licence);
    // A licence with an empty form is never reported, so any number of lines may have no licence.
    if (cherchee.isEmpty())
        return std::nullopt;
    for (int i = 0; i < banque.size(); ++i)
        if (!(indW && *indW == i) && licence_en_forme(banque.at(i).valeur(champ_adherent::Licence)) == cherchee)
            return i;
    return std::nullopt;
}

QString message_licence_deja_prise(const banque_adherents &banque, int position)
{
    const lineAdherent &l = banque.at(position);
    return QStringLiteral(" Licence %1 déjà attribuée à %2 ligne %3 ")
        .arg(l.valeur(champ_adherent::Licence).trimmed(),
             nom_pour_banque(l.valeur(nom)) + QLatin1Char(' ') + nom_pour_banque(l.valeur(prenom)))
        .arg(position + 1);
}

SuiteReturn Return_WN(int colonne, const QString &texte, QStringList &cellules, QString &dtDatetime,
                      const banque_adherents &banque, const OptionsSaisie &options)
{
    // The row is padded so that writing any column up to Imprim_licence stays within the list.
    while (cellules.size() < champ_adherent::Imprim_licence + 1)
        cellules.append(QString());
    // Typed texts are capitals.
    const auto admise = valeur_admise(colonne, capitales(texte.trimmed()), dtDatetime);
    // A value that is refused, or a column outside nom to Reprise, gives the default SuiteReturn,
    // which is Refus, and no cell is written.
    if (!admise || colonne < nom || colonne > Reprise)
        return {};
    const QString &valeur = *admise;
    if (colonne == Reprise)
        return completion(cellules, valeur);
    cellules[colonne] = valeur;

    switch (colonne) {
    case prenom:
        // The name cell was filled on an earlier Return, and the first-name cell has just been
        // written, so the pair is checked against the whole bank.
        if (const auto trouvee = voir_si_nom_prenom_deja_inscrit(banque, cellules.at(nom), valeur))
            return {SuiteReturn::Doublon, prenom, texte, *trouvee, {}};
        return colonne_suivante(Naissance);
    case TouP:
        if (!options.clubauto)
            return colonne_suivante(Nom_Club);
        // With CLUB auto, the club cell is filled here and the Nom_Club column is never visited.
        cellules[Nom_Club] = club_auto(options);
        // The redraw gives an empty card year the proposed one.
        if (options.racourci_clavier)
            return completion(cellules, QString());
        // The club is filled in: the licence comes next.
        return colonne_suivante(Licence);
    case Nom_Club:
        if (options.racourci_clavier)
            return completion(cellules, dtDatetime);
        return colonne_suivante(Licence);
    case Licence:
        if (const auto trouvee = voir_si_licence_deja_prise(banque, valeur)) {
            // The cell is emptied so that the row never keeps a licence another line holds.
            cellules[Licence] = QString();
            return {SuiteReturn::Doublon, Licence, texte, *trouvee, message_licence_deja_prise(banque, *trouvee)};
        }
        return colonne_suivante(Num_comite);
    case Num_club:
        // With no club number, the year cell takes the year proposed. In both cases the field
        // moves to Reprise, holding that year.
        if (valeur.isEmpty())
            cellules[Reprise] = dtDatetime;
        return colonne_suivante(Reprise, dtDatetime);
    default:
        return colonne_suivante(colonne + 1);
    }
}

lineAdherent ligne_saisie(const QStringList &cellules)
{
    lineAdherent ligne = nouvelle_lineAdherent();
    // Copies only as many cells as there are, up to Imprim_licence.
    for (int c = 0; c <= Imprim_licence && c < cellules.size(); ++c)
        ligne.met(c, cellules.at(c));
    ligne.met(coul_case, QStringLiteral("ivory"));
    ligne.met(fg_case_reprise, QStringLiteral("grey20"));
    // Comes after the cells are copied, because the player code is derived from the fields just
    // set.
    met_code_licenceCR(ligne);
    return ligne;
}

QString chemin_fiche_joueur(const lineAdherent &ligne, const Paths &paths)
{
    const QString fichier = nom_fichier_injectif(cle_nom_prenom(ligne));
    return cheminJoint(cheminJoint(paths.donnees(), QStringLiteral("bk_locale/nom_prenom")), fichier);
}

void enregistre_fiche_joueur(const lineAdherent &ligne, const Paths &paths)
{
    // Both folders are made, although the file is written only under bk_locale.
    for (const char *banque : {"bk_generale", "bk_locale"})
        QDir().mkpath(cheminJoint(cheminJoint(paths.donnees(), QLatin1String(banque)), QStringLiteral("nom_prenom")));
    const QString chemin = chemin_fiche_joueur(ligne, paths);
    QCborArray valeurs;
    for (int i = 0; i < ligne.taille(); ++i)
        valeurs.append(ligne.estEntier(i) ? QCborValue(*ligne.entier(i)) : QCborValue(ligne.valeur(i)));
    ValueFile::write(chemin, valeurs);
}

} // namespace saisie_adherent
