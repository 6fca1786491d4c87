#pragma once

#include "banks/extract_minute.h"
#include "banks/identite_club.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/voir_si_internet_disponible.h"

#include <QStringList>
#include <optional>

// What the bank window's menu "Récup Données" and its import dialog call.

namespace textes_recup_donnees {
inline const QString MENU = QStringLiteral("Récup Données");
// First entry of the menu: the import when the club's identity is complete,
// otherwise the help on making the club known.
inline const QString ENTREE_GESTION_CONCOURS = QStringLiteral("MA BANQUE LOCALE DEPUIS GESTION CONCOURS ");
inline const QString ENTREE_IDENTIFIANTS = QStringLiteral("Les identifiants de votre club doivent être reconnus  (Clic) ");
inline const QString ENTREE_EXCEL = QStringLiteral("DEPUIS MA BANQUE LOCALE EXCEL ");
inline const QString ENTREE_AIDE = QStringLiteral("Aide ");

// The import dialog.
inline const QString TITRE = QStringLiteral("Récupération des licenciés de la FFPJP\n pour la BANQUE LOCALE");
inline const QString FERMER = QStringLiteral("Fermer");
inline const QString NUM_COMITE = QStringLiteral("N° Comité");
inline const QString NUM_CLUB = QStringLiteral("N° Club");
inline const QString PUIS_RETURN = QStringLiteral("Puis Return");
inline const QString OK = QStringLiteral("OK");

// Refusals at the opening.
inline const QString GESTION_CONCOURS_ABSENT = QStringLiteral("Gestion Concours doit être installé");
// GESTION_CONCOURS_ABSENT, naming the file missing and its folder when there is one.
QString gestion_concours_absent(const QString &fichier_manquant);
inline const QString PAS_DE_CONNEXION = QStringLiteral("  Une connexion Internet doit être établie  ");
// The note shown over the dialog when it opens without a connection.
inline const QString SANS_CONNEXION = QStringLiteral(
    "Pas de connexion Internet : les licenciés sont repris des fichiers Base.club et BaseFFPJP.Zip "
    "déjà présents sur cet ordinateur.");

// "Le N° de Comité %s n'a pa été trouvé" and "Le N° de Club %s n'a pa été trouvé".
QString comite_non_trouve(const QString &comite);
QString club_non_trouve(const QString &club);
} // namespace textes_recup_donnees

// The first entry of "Récup Données" for this identity.
QString entree_recup_donnees_GC(const IdentiteClub &identite);

// The help page `aide_recup_donnees` ("Récup Données" > "Aide "), one text per
// line: the title first, the second heading at AIDE_RECUP_INTERTITRE, and
// "Clic pour fermer" last; the others are body lines.
const QStringList &lignes_aide_recup_donnees();
constexpr int AIDE_RECUP_INTERTITRE = 9;

// The entries take digits only, at most this many.
constexpr int LONGUEUR_NUM_COMITE = 3;
constexpr int LONGUEUR_NUM_CLUB = 4;
// The text an entry would hold after a key is accepted: digits, not too long.
bool saisie_numero_acceptee(const QString &texte, int longueur_max);

// One opening of the import dialog, from the menu entry to the import.
class RecupDonneesGC
{
public:
    explicit RecupDonneesGC(ProgrammeFederation &programme, SondeConnexion sonde,
                            const Paths &paths = Paths::current());

    // Why the dialog did not open.
    enum class Refus {
        Aucun,
        GestionConcoursAbsent, // message gestion_concours_absent(), on the window
        PasDeConnexion,        // message PAS_DE_CONNEXION, 3.5 s across the screen
        Illisible,             // Base.club or the export cannot be read: the message says which
    };
    struct Ouverture
    {
        Refus refus = Refus::Aucun;
        QString message{};
        // An opening without a connection, from the files already there: SANS_CONNEXION.
        QString note{};
        bool ouvert() const { return refus == Refus::Aucun; }
    };

    // The menu entry (`cmd_allumage_tableau_recup_donneesGC` with "LOCALE"):
    // the program must be installed and the connectivity probe answer, unless
    // Base.club and BaseFFPJP.Zip are both in the federation folder (the
    // opening is then noted as made without a connection); then
    // the club codes of Base.club and the export are read (the copy the import
    // will read, whatever the program does before it) and the entries filled
    // from the club identity. When it returns a refusal, no dialog is shown.
    Ouverture cmd_allumage_tableau_recup_donneesGC();

    // After the opening: what the entries hold and where the focus goes.
    const QString &entree_num_comite() const { return m_entree_comite; }
    const QString &entree_num_club() const { return m_entree_club; }
    bool focus_sur_club() const { return !m_entree_comite.isEmpty() && !m_entree_club.isEmpty(); }

    // Return in the committee entry.
    struct ReponseComite
    {
        enum Suite { FocusClub, Refuse, Vide } suite = Vide;
        QString texte;   // what the entry then holds
        QString message; // for Refuse: shown 2.5 s over the entries
    };
    ReponseComite Return_entry_num_comite(const QString &texte) const;

    // Return in the club entry, or "OK": the program's hidden run first, then
    // with a 4-digit club whose code stands in Base.club the import, which
    // throws CarreauError when it fails (the dialog then stays open and every
    // bank file is as it was).
    struct ReponseClub
    {
        enum Suite { Rien, Refuse, Importe } suite = Rien;
        QString message;                    // for Refuse: shown 2.5 s; the club entry is emptied
        std::optional<ResultatImport> import; // for Importe: the new local bank to show
    };
    ReponseClub Return_entry_num_club(const QString &num_comite, const QString &num_club,
                                      const ProgressionImport &progression = {});

    // The year below which a licence is out of date (the current one).
    void fixe_annee_courante(int annee) { m_annee_courante = annee; }
    // The bank window's import: the card-mark memory is made again from the
    // local bank within the import's change (SaisieImport::coches_de_la_banque).
    void fixe_coches_de_la_banque(bool oui) { m_coches_de_la_banque = oui; }

private:
    bool code_connu(const QString &code) const;

    ProgrammeFederation &m_programme;
    SondeConnexion m_sonde;
    Paths m_paths;
    int m_annee_courante;
    bool m_coches_de_la_banque = false;
    QStringList m_lignes_base_club;
    NomsDesClubs m_clubs;
    QByteArray m_export;
    QString m_entree_comite;
    QString m_entree_club;
};
