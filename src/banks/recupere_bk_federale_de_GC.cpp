#include "banks/recupere_bk_federale_de_GC.h"

#include "banks/banque_sous_la_regle.h"
#include "banks/caracteres_banque.h"
#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/en_parallele.h"
#include "banks/forme_licence.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/lecture_csv.h"
#include "banks/lignes_decodees.h"
#include "banks/lignes_importees.h"
#include "banks/note_banques.h"
#include "banks/noms_clubs_repris.h"
#include "banks/ordre_noms.h"
#include "banks/reprise_banques.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "common/FichierEndommage.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// The columns of the export that the import reads.
namespace colonne {
constexpr int Licence = 0;
constexpr int nom = 1;
constexpr int prenom = 2;
constexpr int Naissance = 3;
constexpr int Sexe = 4;
constexpr int Num_comite = 6;
constexpr int Num_club = 7;
constexpr int Nom_Club = 8;
constexpr int Reprise = 10; // ANNEEREPRISE, the licence year
constexpr int NB_MIN = 11;
} // namespace colonne

enum class SorteRangee { Retenue, Vide, Malformee, TropLongue, EnTete, Incomplete, AnneePassee, SansNom };

// Puts every field under the bank's character rule, the cleaned texts held
// in `nettoyes`; true when characters were taken out.
bool retire_controles(QList<QStringView> &champs, QList<QString> &nettoyes)
{
    nettoyes.clear();
    bool retires = false;
    for (QStringView &champ : champs) {
        if (texte_net(champ))
            continue;
        nettoyes.append(texte_pour_banque(champ, &retires));
        champ = nettoyes.last(); // the text's buffer does not move with the list
    }
    return retires;
}

// The licence of a row in its one form (an export's rows are in it already).
void met_licence_en_forme(QList<QStringView> &champs, QList<QString> &nettoyes)
{
    if (champs.size() <= colonne::Licence)
        return;
    QStringView &licence = champs[colonne::Licence];
    if (licence.isEmpty() || licence_deja_en_forme(licence))
        return;
    QString forme = licence_en_forme(licence);
    if (forme == licence)
        return;
    nettoyes.append(std::move(forme));
    licence = nettoyes.last();
}

// A row is kept when it is well formed, no field is too long, it is not the
// header, has its 11 fields and a licence year (blanks around it allowed)
// that is not below the current year.
SorteRangee sorte_rangee(const QList<QStringView> &champs, bool malforme, int annee_courante)
{
    if (malforme)
        return SorteRangee::Malformee;
    if (std::any_of(champs.begin(), champs.end(),
                    [](QStringView c) { return c.size() > LONGUEUR_MAX_CHAMP_EXPORT; }))
        return SorteRangee::TropLongue;
    if (champs.size() == 1 && champs.at(0).trimmed().isEmpty())
        return SorteRangee::Vide;
    if (champs.at(colonne::Licence) == QStringView(u"LICENCE"))
        return SorteRangee::EnTete;
    if (champs.size() < colonne::NB_MIN)
        return SorteRangee::Incomplete;
    bool ok = false;
    const qlonglong annee = champs.at(colonne::Reprise).trimmed().toLongLong(&ok);
    if (!ok || annee < annee_courante)
        return SorteRangee::AnneePassee;
    const QStringView prenom = champs.at(colonne::prenom);
    if (!nom_lisible(champs.at(colonne::nom)) || !(nom_lisible(prenom) || prenom.trimmed().isEmpty()))
        return SorteRangee::SansNom;
    return SorteRangee::Retenue;
}

// Reads the rows of the export one by one, their fields cleaned and sorted.
// Each is decoded from its own line, with the next ones only when a quoted
// field runs over them (a name pasted from two lines, its break then a
// blank): the export's whole text is never held.
class LecteurExport
{
public:
    LecteurExport(QByteArrayView octets, int annee_courante) : m_rangees(octets), m_annee(annee_courante) {}

    bool suivant()
    {
        if (!m_rangees.suivant(m_champs))
            return false;
        m_nettoyee = retire_controles(m_champs, m_nettoyes);
        met_licence_en_forme(m_champs, m_nettoyes);
        // A name and a first name without blanks around them, as every
        // entry stores them (a blank-looking symbol is a blank).
        for (const int c : {colonne::nom, colonne::prenom}) {
            if (c >= m_champs.size())
                continue;
            // Most names have none: the list is only written for the others.
            const QStringView champ = m_champs.at(c);
            if (!champ.isEmpty() && (champ.front().isSpace() || champ.back().isSpace()))
                m_champs[c] = champ.trimmed();
        }
        m_sorte = sorte_rangee(m_champs, m_rangees.malforme(), m_annee);
        return true;
    }

    const LignesDecodees &lignes() const { return m_rangees.lignes(); }
    // The row's text.
    QStringView texte() const { return m_rangees.texte(); }
    const QList<QStringView> &champs() const { return m_champs; }
    SorteRangee sorte() const { return m_sorte; }
    bool nettoyee() const { return m_nettoyee; }
    int numero_ligne() const { return m_rangees.numero_ligne(); }

private:
    EnregistrementsCsv m_rangees;
    int m_annee;
    QList<QStringView> m_champs;
    QList<QString> m_nettoyes;
    SorteRangee m_sorte = SorteRangee::Vide;
    bool m_nettoyee = false;
};

// "points-virgules" or "tabulations" when a row's text holds as many of
// them as a row has separators; empty otherwise.
QString autre_separateur(QStringView ligne)
{
    if (ligne.count(u';') >= colonne::NB_MIN - 1)
        return QStringLiteral("points-virgules");
    if (ligne.count(u'\t') >= colonne::NB_MIN - 1)
        return QStringLiteral("tabulations");
    return {};
}

// The lines of `ancienne` that `nouvelle` no longer holds, in their order,
// into the report: a line with a licence stays when a new line is its player
// across the import (un_joueur_une_ligne::joueurs_apres_import: the one who
// left of two sharing a licence is named, not the one who stayed), and is
// said uncertain rather than gone where a new line under his licence may be
// he; one without a licence stays when a new line without a licence has its
// name; each new line answers for one old line only, so that every line that
// left is counted, a namesake's included. Each is shown with its licence.
void releve_joueurs_partis(const banque_adherents &ancienne, const banque_adherents &nouvelle, RapportImport &rapport)
{
    QList<bool> restent(ancienne.size(), false);
    QHash<QString, int> restent_sans_licence;
    const un_joueur_une_ligne::JoueursApresImport suite = un_joueur_une_ligne::joueurs_apres_import(ancienne, nouvelle);
    for (qsizetype j = 0; j < nouvelle.size(); ++j) {
        if (suite.memes.at(j) >= 0)
            restent[suite.memes.at(j)] = true;
        else if (un_joueur_une_ligne::cle_joueur(nouvelle.at(j)).isEmpty())
            ++restent_sans_licence[cle_nom_prenom_nette(nouvelle.at(j))];
    }
    QList<bool> incertains(ancienne.size(), false);
    for (const int i : suite.incertains)
        incertains[i] = true;
    rapport.joueurs_partis.clear();
    rapport.joueurs_incertains.clear();
    rapport.nb_saisis_sans_licence = 0;
    for (qsizetype i = 0; i < ancienne.size(); ++i) {
        const lineAdherent &ligne = ancienne.at(i);
        if (restent.at(i))
            continue;
        if (un_joueur_une_ligne::cle_joueur(ligne).isEmpty()) {
            if (int &nb = restent_sans_licence[cle_nom_prenom_nette(ligne)]; nb > 0) {
                --nb;
                continue;
            }
        }
        const QString nom = cle_nom_prenom_nette(ligne).trimmed();
        const QString licence = ligne.valeur(champ_adherent::Licence).trimmed();
        const QString qui = (nom.isEmpty() ? QStringLiteral("(ligne sans nom)") : nom)
                            + (licence.isEmpty() ? QStringLiteral(" (sans licence)") : QStringLiteral(" (%1)").arg(licence));
        if (incertains.at(i)) {
            rapport.joueurs_incertains.append(qui);
            continue;
        }
        if (licence.isEmpty() && !ligne.valeur(champ_adherent::Num_comite).trimmed().isEmpty())
            ++rapport.nb_saisis_sans_licence;
        rapport.joueurs_partis.append(qui);
    }
}

// The kept rows that give their club without its name take the name the
// club list gives it, or the one the banks replaced gave that licence for
// it; those left without one that those banks gave another club's name are
// reported.
void nomme_les_clubs(LignesImportees &lignes, LignesImportees::Fusions &fusions, const NomsDesClubs &liste,
                     const banque_adherents &ancienne, RapportImport &rapport, const Paths &paths)
{
    const std::vector<int> sans_nom = lignes.clubs_sans_nom(fusions);
    if (sans_nom.empty())
        return;
    std::vector<noms_clubs_repris::ClubSansNom> clubs;
    clubs.reserve(sans_nom.size());
    for (const int k : sans_nom)
        clubs.push_back({lignes.valeur(k, LignesImportees::Licence).toString(),
                         lignes.valeur(k, LignesImportees::Num_comite).toString(),
                         lignes.valeur(k, LignesImportees::Num_club).toString()});
    const noms_clubs_repris::NomsRepris trouves = noms_clubs_repris::noms(clubs, liste, ancienne, paths);
    const std::vector<noms_clubs_repris::NomRepris> &repris = trouves.noms;
    rapport.fichiers_illisibles = trouves.illisibles;
    std::vector<std::pair<int, QString>> noms;
    for (size_t i = 0; i < sans_nom.size(); ++i) {
        if (!repris[i].nom.isEmpty())
            noms.emplace_back(sans_nom[i], repris[i].nom);
        else if (repris[i].perdu)
            rapport.clubs_sans_nom.append(un_joueur_une_ligne::designation(lignes.ligne(sans_nom[i])));
    }
    lignes.nomme_clubs(fusions, noms);
}

} // namespace

namespace {

// "ligne 5" or "lignes 5, 9, 12", the first ten of them.
QString liste_lignes(const QList<int> &lignes)
{
    QStringList numeros;
    for (qsizetype i = 0; i < lignes.size() && i < 10; ++i)
        numeros.append(QString::number(lignes.at(i)));
    if (lignes.size() > 10)
        numeros.append(QStringLiteral("…"));
    return (lignes.size() == 1 ? QStringLiteral("ligne ") : QStringLiteral("lignes ")) + numeros.join(QStringLiteral(", "));
}

// "1 ligne <une>" or "<nb> lignes <plusieurs>".
QString nb_lignes(qsizetype nb, const QString &une, const QString &plusieurs)
{
    return nb == 1 ? QStringLiteral("1 ligne ") + une : QStringLiteral("%1 lignes ").arg(nb) + plusieurs;
}

// The names, six a line, the first sixty of them.
QString liste_noms(const QStringList &noms)
{
    constexpr int PAR_LIGNE = 6;
    constexpr int MONTRES = 60;
    QStringList lignes;
    for (qsizetype i = 0; i < noms.size() && i < MONTRES; i += PAR_LIGNE)
        lignes.append(noms.mid(i, std::min<qsizetype>(PAR_LIGNE, MONTRES - i)).join(QStringLiteral(", ")));
    if (noms.size() > MONTRES)
        lignes.append(QStringLiteral("… et %1 autres.").arg(noms.size() - MONTRES));
    return lignes.join(QLatin1Char('\n'));
}

} // namespace

namespace {

// How many merged players' licences the report names.
constexpr int LICENCES_CITEES = 5;

} // namespace

QString RapportImport::message() const { return message(liste_noms); }

QString RapportImport::message(const std::function<QString(const QStringList &)> &noms,
                               const std::function<QString(const QStringList &)> &liste_licences) const
{
    QStringList phrases;
    if (nb_lignes_incompletes > 0)
        phrases.append(nb_lignes(nb_lignes_incompletes,
                                 QStringLiteral("incomplète du fichier des licenciés a été ignorée."),
                                 QStringLiteral("incomplètes du fichier des licenciés ont été ignorées.")));
    if (!lignes_malformees.isEmpty())
        phrases.append(nb_lignes(lignes_malformees.size(),
                                 QStringLiteral("mal formée (guillemet non fermé) a été ignorée : "),
                                 QStringLiteral("mal formées (guillemet non fermé) ont été ignorées : "))
                       + liste_lignes(lignes_malformees) + QLatin1Char('.'));
    if (!lignes_trop_longues.isEmpty())
        phrases.append(nb_lignes(lignes_trop_longues.size(),
                                 QStringLiteral("dont un champ dépasse %1 caractères a été ignorée : "),
                                 QStringLiteral("dont un champ dépasse %1 caractères ont été ignorées : "))
                           .arg(LONGUEUR_MAX_CHAMP_EXPORT)
                       + liste_lignes(lignes_trop_longues) + QLatin1Char('.'));
    if (!lignes_sans_nom.isEmpty())
        phrases.append(nb_lignes(lignes_sans_nom.size(),
                                 QStringLiteral("dont le nom ou le prénom n'a ni lettre ni chiffre a été ignorée : "),
                                 QStringLiteral("dont le nom ou le prénom n'a ni lettre ni chiffre ont été ignorées : "))
                       + un_joueur_une_ligne::cites(lignes_sans_nom, 10) + QLatin1Char('.'));
    if (nb_lignes_nettoyees > 0)
        phrases.append(nb_lignes_nettoyees == 1
                           ? QStringLiteral("Des caractères de contrôle ont été retirés d'1 ligne.")
                           : QStringLiteral("Des caractères de contrôle ont été retirés de %1 lignes.").arg(nb_lignes_nettoyees));
    if (!licences_fusionnees.isEmpty())
        phrases.append((licences_fusionnees.size() == 1
                            ? QStringLiteral("1 joueur figure sur plusieurs lignes du fichier des licenciés (même licence, "
                                             "même nom) : elles sont réunies en une, qui garde chaque valeur remplie : ")
                            : QStringLiteral("%1 joueurs figurent chacun sur plusieurs lignes du fichier des licenciés "
                                             "(même licence, même nom) : les lignes de chacun sont réunies en une, qui "
                                             "garde chaque valeur remplie : ")
                                  .arg(licences_fusionnees.size()))
                       + un_joueur_une_ligne::cites(licences_fusionnees, LICENCES_CITEES) + QLatin1Char('.'));
    if (!joueurs_reunis.isEmpty())
        phrases.append(un_joueur_une_ligne::note_lignes(
            QStringLiteral("%1 joueur(s) de l'ancienne banque locale y figuraient sur plusieurs lignes (même licence, "
                           "même nom) : les lignes de chacun sont réunies en une, qui garde chaque valeur remplie : %2."),
            joueurs_reunis, LICENCES_CITEES));
    // The licence lookup, then the federal bank, named as the organizer knows them.
    if (fichiers_illisibles.size() == 1)
        phrases.append(QStringLiteral("La recherche par licence (fichier %1) n'a pas pu être lue : les noms de club "
                                      "qu'elle donnait ont été cherchés dans la banque fédérale.")
                           .arg(nom_visible(fichiers_illisibles.first())));
    else if (!fichiers_illisibles.isEmpty())
        phrases.append(QStringLiteral("La recherche par licence (fichier %1) et la banque fédérale (fichier %2) n'ont "
                                      "pas pu être lues : les noms de club qu'elles donnaient aux joueurs dont le "
                                      "fichier des licenciés ne donne pas celui du club n'ont pas pu être repris.")
                           .arg(nom_visible(fichiers_illisibles.first()), nom_visible(fichiers_illisibles.last())));
    if (!clubs_sans_nom.isEmpty())
        phrases.append((clubs_sans_nom.size() == 1
                            ? QStringLiteral("1 joueur n'a plus de nom de club : le fichier des licenciés ne donne pas "
                                             "celui de son club, ni la liste des clubs de la fédération : ")
                            : QStringLiteral("%1 joueurs n'ont plus de nom de club : le fichier des licenciés ne donne "
                                             "pas celui de leur club, ni la liste des clubs de la fédération : ")
                                  .arg(clubs_sans_nom.size()))
                       + un_joueur_une_ligne::cites(clubs_sans_nom, LICENCES_CITEES) + QLatin1Char('.'));
    if (!licences_en_double.isEmpty())
        phrases.append(licences_en_double.size() == 1
                           ? QStringLiteral("1 licence est portée par des joueurs différents dans le fichier des "
                                            "licenciés : chacun garde sa ligne, la recherche par licence trouve le dernier.")
                           : QStringLiteral("%1 licences sont portées chacune par des joueurs différents dans le fichier "
                                            "des licenciés : chacun garde sa ligne, la recherche par licence trouve le "
                                            "dernier de chaque licence.")
                                 .arg(licences_en_double.size()));
    if (!licences_en_double.isEmpty() && liste_licences)
        phrases.append(liste_licences(licences_en_double));
    if (!joueurs_incertains.isEmpty())
        phrases.append((joueurs_incertains.size() == 1
                            ? QStringLiteral("1 joueur de l'ancienne banque locale n'est pas reconnu avec certitude : "
                                             "le fichier des licenciés donne sa licence à un autre nom et l'import ne peut "
                                             "pas dire si c'est lui, aucune ligne ne reprend donc son rôle ni sa coche de "
                                             "carte : ")
                            : QStringLiteral("%1 joueurs de l'ancienne banque locale ne sont pas reconnus avec certitude : "
                                             "le fichier des licenciés donne la licence de chacun à un autre nom et "
                                             "l'import ne peut pas dire si c'est lui, aucune ligne ne reprend donc leur "
                                             "rôle ni leur coche de carte : ")
                                  .arg(joueurs_incertains.size()))
                       + un_joueur_une_ligne::cites(joueurs_incertains, LICENCES_CITEES) + QLatin1Char('.'));
    if (!joueurs_partis.isEmpty())
        phrases.append((joueurs_partis.size() == 1
                            ? QStringLiteral("1 joueur de l'ancienne banque locale n'y est plus :")
                            : QStringLiteral("%1 joueurs de l'ancienne banque locale n'y sont plus :").arg(joueurs_partis.size()))
                       + QLatin1Char('\n') + (noms ? noms(joueurs_partis) : liste_noms(joueurs_partis)));
    if (nb_saisis_sans_licence > 0)
        phrases.append((joueurs_partis.size() == 1     ? QStringLiteral("Il avait été saisi")
                        : nb_saisis_sans_licence == 1 ? QStringLiteral("1 d'entre eux avait été saisi")
                                                      : QStringLiteral("%1 d'entre eux avaient été saisis").arg(nb_saisis_sans_licence))
                       + QStringLiteral(" avec un N° Comité mais sans licence :\n"
                                        "un joueur d'un comité n'est repris que du fichier des licenciés.\n"
                                        "Pour garder un joueur sans licence, laissez son N° Comité vide."));
    return phrases.join(QLatin1Char('\n'));
}

namespace {

// The import up to the new files in place.
ResultatImport importe(const QByteArray &export_csv, const SaisieImport &saisie, const ProgressionImport &progression,
                       const Paths &paths)
{
    LecteurExport lecteur(export_csv, saisie.annee_courante);
    if (lecteur.lignes().pas_du_texte())
        throw CarreauError(QStringLiteral("Le fichier des licenciés n'est pas un fichier texte (un fichier Unicode doit "
                                          "commencer par sa marque d'ordre des octets)."));
    const qsizetype nb_lignes = lecteur.lignes().nb_lignes_au_plus();
    if (nb_lignes > NB_MAX_LIGNES_EXPORT)
        throw CarreauError(QStringLiteral("Le fichier des licenciés compte plus de %1 lignes, bien plus qu'une fédération "
                                          "entière : il n'est pas lu.")
                               .arg(NB_MAX_LIGNES_EXPORT));
    const auto montre = [&progression](int nb_cases) {
        if (progression)
            progression(nb_cases);
    };

    // The clubs of the local bank: the one typed and those of its lines,
    // each as its (committee, club) pair, club numbers repeating across
    // committees, joined by U+0000 as the rows hold them (a stored pair
    // holding U+0000 could match no row). Lines without committee name no
    // club: they are kept aside.
    const auto paire = [](const QString &comite, const QString &club) { return comite + QChar(0) + club; };
    QSet<QString> clubs_connus{paire(saisie.num_comite, saisie.num_club)};
    // A save left unfinished is settled before the stored banks are read.
    EcrituresAtomiques ecritures(journal_banques(paths));
    const banque_adherents ancienne = lecture_bk_locale(paths);
    banque_adherents mis_de_cote;
    for (lineAdherent ligne : ancienne) {
        if (!ligne.valeur(champ_adherent::Num_comite).trimmed().isEmpty()) {
            clubs_connus.insert(paire(ligne.valeur(champ_adherent::Num_comite), ligne.valeur(champ_adherent::Num_club)));
        } else {
            ligne.met(champ_adherent::rang, QString());
            mis_de_cote.append(std::move(ligne));
        }
    }
    ResultatImport resultat;
    RapportImport &rapport = resultat.rapport;
    // A player an earlier version left on several of those lines is one.
    rapport.joueurs_reunis = un_joueur_une_ligne::fusionne_repetitions(mis_de_cote, 0, saisie.clubs);

    banque_adherents &locale = resultat.bk_locale;
    LignesImportees lignes;
    {
        // One pass over the export keeps the rows.
        lignes.reserve(nb_lignes);
        bool annees_passees = false;
        QString separateur; // another separator that an incomplete row shows
        while (lecteur.suivant()) {
            switch (lecteur.sorte()) {
            case SorteRangee::Retenue: {
                rapport.nb_lignes_nettoyees += lecteur.nettoyee();
                const QList<QStringView> &c = lecteur.champs();
                lignes.ajoute({c.at(colonne::nom), c.at(colonne::prenom), c.at(colonne::Naissance),
                               c.at(colonne::Sexe), c.at(colonne::Nom_Club), c.at(colonne::Licence),
                               c.at(colonne::Num_comite), c.at(colonne::Num_club), c.at(colonne::Reprise)});
                break;
            }
            case SorteRangee::Malformee:
                rapport.lignes_malformees.append(lecteur.numero_ligne());
                break;
            case SorteRangee::TropLongue:
                rapport.lignes_trop_longues.append(lecteur.numero_ligne());
                break;
            case SorteRangee::Incomplete:
                ++rapport.nb_lignes_incompletes;
                if (separateur.isEmpty())
                    separateur = autre_separateur(lecteur.texte());
                break;
            case SorteRangee::AnneePassee:
                annees_passees = true;
                break;
            case SorteRangee::SansNom: {
                const QStringView licence = lecteur.champs().at(colonne::Licence);
                rapport.lignes_sans_nom.append(licence.isEmpty() ? QStringLiteral("ligne %1").arg(lecteur.numero_ligne())
                                                                 : licence.toString());
                break;
            }
            case SorteRangee::Vide:
            case SorteRangee::EnTete:
                break;
            }
        }
        if (lignes.isEmpty()) {
            // Replacing the banks by nothing would lose them all.
            QString message = annees_passees ? QStringLiteral("Le fichier des licenciés ne contient aucun licencié de %1 "
                                                         "ou d'une année suivante.")
                                              .arg(saisie.annee_courante)
                                        : QStringLiteral("Le fichier des licenciés ne contient aucun licencié.");
            if (!separateur.isEmpty())
                message += QStringLiteral("\nSes colonnes sont séparées par des %1 et non par des virgules : exportez-le "
                                          "au format CSV séparé par des virgules.")
                               .arg(separateur);
            if (const QString details = rapport.message(); !details.isEmpty())
                message += QLatin1Char('\n') + details;
            throw CarreauError(message);
        }
    }

    // A player given on several rows is one line holding every filled value
    // of his rows. The licence lookup (licence in capitals to line): of two
    // rows with one licence (different players sharing it), the later wins.
    // The lookup is written in file order (which reads the lines in the
    // order they were made), beside the sort of the rows: both banks in
    // ascending order of their values taken in order, compared as texts
    // (every rank is empty here, so this is the index files' order).
    const int nb_retenues = int(lignes.size());
    LignesImportees::Licences licences = lignes.licences();
    LignesImportees::Fusions fusions = lignes.fusionne_repetitions(licences.repetees, saisie.clubs);
    licences.repetees = {};
    rapport.licences_fusionnees = fusions.fusionnees;
    rapport.nb_lignes_fusionnees =
        int(std::count(fusions.ecartees.begin(), fusions.ecartees.end(), true)) - int(fusions.remplacantes.size());
    rapport.licences_en_double = fusions.partagees;
    rapport.nb_licences_en_double = fusions.nb_partagees;
    // Counted before: a row given its club's name is replaced, not merged.
    nomme_les_clubs(lignes, fusions, saisie.clubs, ancienne, rapport, paths);
    // The lookup holds each rebuilt line in the place of the row it replaces,
    // as both banks do: the rows and their replacements go up together.
    for (size_t r = 0, k = 0; r < fusions.remplacantes.size(); ++r) {
        const auto &[derniere, nouvelle] = fusions.remplacantes[r];
        while (k < licences.dernieres.size() && licences.dernieres[k] < derniere)
            ++k;
        if (k < licences.dernieres.size() && licences.dernieres[k] == derniere)
            licences.dernieres[k++] = nouvelle;
    }
    const auto ecartee = [&fusions](int k) { return size_t(k) < fusions.ecartees.size() && fusions.ecartees[size_t(k)]; };
    std::vector<int> ordre;
    en_parallele(2, 2, [&](std::size_t tache) {
        if (tache == 1) {
            ordre = lignes.ordre_index(fusions.ecartees);
            return;
        }
        ecritures.ajoute(chemin_dicoLicence_lineGC(paths),
                         [&](QIODevice &fichier) { ecrit_cbor_dico_licences(fichier, lignes, licences.dernieres); });
    });

    // The local bank's rows.
    const int pas = std::max(1, nb_retenues / nb_lb_case_slider);
    for (int k = 0, r = 0; k < nb_retenues; ++k) {
        // A player given on several rows takes the place of his last one.
        int rangee = k;
        if (ecartee(k)) {
            if (r >= int(fusions.remplacantes.size()) || fusions.remplacantes[size_t(r)].first != k)
                continue;
            rangee = fusions.remplacantes[size_t(r++)].second;
        }
        const QStringView comite_club = lignes.comite_club(rangee);
        if (clubs_connus.contains(QString::fromRawData(comite_club.data(), comite_club.size()))) {
            if (locale.size() >= NB_MAX_LOCAUX)
                throw CarreauError(QStringLiteral("Le fichier des licenciés donne plus de %1 joueurs à la banque locale, "
                                                  "plus qu'elle n'en peut tenir.")
                                       .arg(NB_MAX_LOCAUX));
            locale.append(lignes.ligne(rangee));
        }
        if ((k + 1) % pas == 0 && (k + 1) / pas <= nb_lb_case_slider)
            montre((k + 1) / pas);
    }
    rapport.nb_licencies = nb_retenues - rapport.nb_lignes_fusionnees;
    montre(0);

    // The large files are written side by side: each only reads the rows.
    montre(11);
    en_parallele(2, 2, [&](std::size_t tache) {
        if (tache == 0)
            ajoute_bd_noms_alpha(ecritures, QStringLiteral("federale"), lignes, ordre, paths);
        else
            ecritures.ajoute(chemin_bk_federale(paths),
                             [&](QIODevice &fichier) { ecrit_cbor_lignes_importees(fichier, lignes, ordre); });
    });
    montre(22);
    // A line kept from the old bank that the export now gives (the same
    // licence and name) is not kept twice; every other stays, whatever its
    // names: a stored player never leaves the bank by an import.
    QSet<QString> importes;
    for (const lineAdherent &ligne : std::as_const(locale))
        if (const QString cle = un_joueur_une_ligne::cle_joueur(ligne); !cle.isEmpty())
            importes.insert(cle);
    for (const lineAdherent &ligne : std::as_const(mis_de_cote)) {
        const QString cle = un_joueur_une_ligne::cle_joueur(ligne);
        if (importes.contains(cle))
            continue;
        if (!cle.isEmpty())
            importes.insert(cle);
        locale.append(ligne);
    }
    trie_par_nom(locale);
    if (saisie.coches_de_la_banque) {
        const dico_adherents memoire = dico_nomprenom_coche(ancienne);
        ecritures.ajoute(chemin_dico_nomprenom_coche(paths),
                         [&memoire](QIODevice &fichier) { ecrit_cbor_dico(fichier, memoire); });
        reprend_coches(locale, memoire);
    } else if (!locale.isEmpty()) {
        reprend_coches(locale, lecture_dico_nomprenom_coche(paths));
    }
    rapport.nb_locaux = int(locale.size());
    {
        // A player on several old lines is one player that stays or leaves.
        banque_adherents une_par_joueur = ancienne;
        un_joueur_une_ligne::fusionne_repetitions(une_par_joueur);
        releve_joueurs_partis(une_par_joueur, locale, rapport);
    }

    ecritures.ajoute(fichiers_bd_noms_alpha(QStringLiteral("generale"), {}, paths));
    montre(33);
    montre(44);
    ecritures.ajoute(fichiers_bd_noms_alpha(QStringLiteral("locale"), locale, paths));
    montre(55);
    ajoute_bk_locale_et_dico(ecritures, locale, paths);
    resultat.notes = note_banques::ajoute_rapport_import(ecritures, rapport, paths);
    try {
        ecritures.valide();
        // What it wrote is recorded as it is: the next start reads neither the
        // federal bank, one line per player as the start wants it, nor the
        // name indexes.
        banque_sous_la_regle::note_banque_federale_verifiee(paths);
        reprise_banques::note_index_verifies(banques_avec_index(), paths);
    } catch (const EcrituresInachevees &e) {
        // The new banks are on the disk and will be in place at the next
        // start: the window shows them, with the message.
        resultat.inacheve = e.message();
    }
    return resultat;
}

} // namespace

ResultatImport recupere_bk_federale_de_GC(const QByteArray &export_csv, const SaisieImport &saisie,
                                          const ProgressionImport &progression, const Paths &paths)
{
    ResultatImport resultat;
    try {
        resultat = importe(export_csv, saisie, progression, paths);
    } catch (const std::bad_alloc &) {
        // Every new file was discarded as the import unwound.
        qWarning("Import des licenciés : mémoire épuisée (fichier de %lld octets)", qlonglong(export_csv.size()));
        throw CarreauError(QStringLiteral("La mémoire de l'ordinateur ne suffit pas pour lire le fichier des licenciés "
                                          "(%1 Mo).")
                               .arg(std::max<qsizetype>(1, export_csv.size() / (1024 * 1024))));
    }
    // The banks are written: what follows only shows it.
    const RapportImport &rapport = resultat.rapport;
    if (progression)
        progression(66);
    qInfo("Import des licenciés : %d retenus, %d dans la banque locale, %d lignes incomplètes, %d mal formées, "
          "%d trop longues, %d nettoyées, %d lignes réunies à celle de leur joueur, %d lignes d'une licence partagée, "
          "%d joueurs partis de la banque locale",
          rapport.nb_licencies, rapport.nb_locaux, rapport.nb_lignes_incompletes, int(rapport.lignes_malformees.size()),
          int(rapport.lignes_trop_longues.size()), rapport.nb_lignes_nettoyees, rapport.nb_lignes_fusionnees,
          rapport.nb_licences_en_double,
          int(rapport.joueurs_partis.size()));
    return resultat;
}
