// The bank window's "Récup Données" menu: the federation import dialog, its
// refusals, the import itself and the menu's help page.

#include "banks/_BANQUE.h"

#include "banks/extract_minute.h"
#include "banks/grille_banque.h"
#include "banks/joueurs_partis.h"
#include "banks/recup_donnees_GC.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/reprise_banques.h"
#include "banks/tableau_recup_donnees.h"
#include "common/Erreur.h"
#include "common/MessageVu.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int DUREE_GESTION_CONCOURS_ABSENT_MS = 1500;
constexpr int DUREE_PAS_DE_CONNEXION_MS = 3500;
constexpr int X_AIDE_RECUP_DONNEES = 15;

} // namespace

Tableur::~Tableur() = default;

TableauRecupDonnees *Tableur::tableau_recup_donnees() const { return m_tableau_recup; }

void Tableur::creation_menu_recup_donnees()
{
    QToolButton *bouton = bouton_menu(m_menus2, textes_recup_donnees::MENU, 15, QStringLiteral("arial"), true);
    QMenu *menu = bouton->menu();
    // This click closes only the club deletion dialog.
    connect(menu, &QMenu::aboutToShow, this, &Tableur::destroy_frame_tableau_suppression_club);
    // The first entry follows the club's identity, also when it is recorded
    // while the window is open.
    QAction *action = menu->addAction(QString());
    action->setObjectName(QStringLiteral("action_recup_premiere"));
    connect(action, &QAction::triggered, this, [this] {
        if (m_action_recup_premiere->text() == textes_recup_donnees::ENTREE_GESTION_CONCOURS)
            cmd_allumage_tableau_recup_donneesGC();
        else
            affiche_procedure_authentification();
    });
    m_action_recup_premiere = action;
    met_a_jour_entree_recup_donnees();

    action = menu->addAction(textes_recup_donnees::ENTREE_EXCEL);
    action->setObjectName(QStringLiteral("action_recup_excel"));
    connect(action, &QAction::triggered, this, &Tableur::recupere_fichier_EXCEL);

    action = menu->addAction(textes_recup_donnees::ENTREE_AIDE);
    action->setObjectName(QStringLiteral("action_recup_aide"));
    connect(action, &QAction::triggered, this, &Tableur::aide_recup_donnees);
}

void Tableur::met_a_jour_entree_recup_donnees()
{
    // The first entry follows the club's identity: the import once the
    // identity is complete, else the way to enter it.
    m_action_recup_premiere->setText(entree_recup_donnees_GC(voir_si_authentifie_a_FFPJP()));
}

void Tableur::utilise_federation(std::unique_ptr<ProgrammeFederation> programme, SondeConnexion sonde)
{
    m_programme_federation = std::move(programme);
    m_sonde = std::move(sonde);
}

void Tableur::cmd_allumage_tableau_recup_donneesGC()
{
    if (!m_programme_federation)
        m_programme_federation = programme_federation();
    if (!m_sonde)
        m_sonde = sonde_connexion();

    auto recup = std::make_unique<RecupDonneesGC>(*m_programme_federation, m_sonde);
    const RecupDonneesGC::Ouverture ouverture = recup->cmd_allumage_tableau_recup_donneesGC();
    if (ouverture.refus == RecupDonneesGC::Refus::GestionConcoursAbsent) {
        // Between the banner and the title, both in sight; a message naming
        // the missing file is given the time to read it.
        const int duree = ouverture.message == textes_recup_donnees::GESTION_CONCOURS_ABSENT
                              ? DUREE_GESTION_CONCOURS_ABSENT_MS
                              : DUREE_PAS_DE_CONNEXION_MS;
        QLabel *message = message_transitoire(this, ouverture.message, QStringLiteral("red"), couleur_fond(),
                                              Polices::helvetica(dim_lettre() + 4), QPoint(), duree);
        message->setAlignment(Qt::AlignCenter);
        place_message_haut(message, ouverture.message);
        message->repaint();
        Pause::bloque(duree);
        return;
    }
    // A new opening starts from a closed dialog.
    fermer_recup_donnees();
    // The connection's message, above the title: the import's panel, laid
    // over the grid, stays whole under it.
    const auto message_connexion = [this](const QString &texte, const QString &couleur) {
        QLabel *message = message_transitoire(this, texte, couleur, QStringLiteral("ivory"), Polices::arial(18), QPoint(),
                                              DUREE_PAS_DE_CONNEXION_MS);
        message->setStyleSheet(message->styleSheet() + QStringLiteral(" border: 1px solid black;"));
        message->setAlignment(Qt::AlignCenter);
        place_message_haut(message, texte);
        message->raise();
    };
    switch (ouverture.refus) {
    case RecupDonneesGC::Refus::PasDeConnexion:
        message_connexion(ouverture.message, QStringLiteral("red"));
        return;
    case RecupDonneesGC::Refus::Illisible:
        montre_erreur(ouverture.message);
        return;
    default:
        break;
    }
    // The import takes the roles and card marks back from their memory, made
    // again from the bank as it stands within the import's own change.
    recup->fixe_coches_de_la_banque(true);
    m_recup = std::move(recup);
    construction_tableau_recup_donnees();
    if (!ouverture.note.isEmpty())
        message_connexion(ouverture.note, QStringLiteral("darkblue"));
}

void Tableur::construction_tableau_recup_donnees()
{
    auto *tableau = new TableauRecupDonnees(this, m_grille->geometry(), dim_lettre());
    connect(tableau, &TableauRecupDonnees::fermeture_demandee, this, &Tableur::fermer_recup_donnees);
    connect(tableau, &TableauRecupDonnees::Return_entry_num_comite, this, &Tableur::Return_entry_num_comite);
    connect(tableau, &TableauRecupDonnees::Return_entry_num_club, this, &Tableur::Return_entry_num_club);
    tableau->show();
    tableau->raise();
    m_tableau_recup = tableau;
    // The window stays in front while the federation program runs.
    raise();
    activateWindow();
    tableau->remplit(m_recup->entree_num_comite(), m_recup->entree_num_club());
}

void Tableur::fermer_recup_donnees()
{
    delete m_tableau_recup.data();
    m_recup.reset();
    if (m_WN)
        m_WN->setFocus();
}

void Tableur::Return_entry_num_comite()
{
    if (!m_tableau_recup || !m_recup)
        return;
    QLineEdit *entree = m_tableau_recup->entree_comite();
    const RecupDonneesGC::ReponseComite reponse = m_recup->Return_entry_num_comite(entree->text());
    entree->setText(reponse.texte);
    switch (reponse.suite) {
    case RecupDonneesGC::ReponseComite::FocusClub:
        m_tableau_recup->entree_club()->setFocus();
        break;
    case RecupDonneesGC::ReponseComite::Refuse:
        m_tableau_recup->message_sur_entrees(reponse.message);
        break;
    case RecupDonneesGC::ReponseComite::Vide:
        break;
    }
}

void Tableur::Return_entry_num_club()
{
    if (!m_tableau_recup || !m_recup)
        return;
    TableauRecupDonnees *tableau = m_tableau_recup;
    RecupDonneesGC::ReponseClub reponse;
    try {
        reponse = m_recup->Return_entry_num_club(tableau->entree_comite()->text(), tableau->entree_club()->text(),
                                                 [tableau](int nb_cases) { tableau->montre_progression(nb_cases); });
    } catch (const CarreauError &erreur) {
        // Every bank file is as it was; the dialog stays open to try again.
        tableau->montre_progression(0);
        montre_erreur(QStringLiteral("La récupération des licenciés a échoué, les banques sont inchangées :\n%1")
                          .arg(erreur.message()));
        return;
    } catch (const std::bad_alloc &) {
        tableau->montre_progression(0);
        montre_erreur(QStringLiteral("La récupération des licenciés a échoué, les banques sont inchangées :\n"
                                     "la mémoire de l'ordinateur ne suffit pas."));
        return;
    }
    switch (reponse.suite) {
    case RecupDonneesGC::ReponseClub::Importe:
        cmd_recupere_bk_federale_de_GC(*reponse.import);
        break;
    case RecupDonneesGC::ReponseClub::Refuse:
        tableau->entree_club()->clear();
        tableau->message_sur_entrees(reponse.message);
        break;
    case RecupDonneesGC::ReponseClub::Rien:
        break;
    }
}

void Tableur::cmd_recupere_bk_federale_de_GC(const ResultatImport &resultat)
{
    // The new local bank is on file with its name index: the window shows it
    // from its first line.
    m_list_inscrits = resultat.bk_locale;
    m_selection.vide();
    m_banque_illisible = false;
    fermer_recup_donnees();
    reinit_scrollbar_S();
    derouler_grille_adherents(0);
    const RapportImport &rapport = resultat.rapport;
    // The lines of the merged players, of the clubs left without a name, of
    // the files that could not name them, the two of the licences that
    // players share and the one of the players the import cannot tell come
    // before the names.
    const int lignes_licences = (rapport.licences_en_double.isEmpty() ? 0 : 2)
        + (rapport.licences_fusionnees.isEmpty() ? 0 : 1) + (rapport.joueurs_reunis.isEmpty() ? 0 : 1)
        + (rapport.clubs_sans_nom.isEmpty() ? 0 : 1) + (rapport.fichiers_illisibles.isEmpty() ? 0 : 1)
        + (rapport.joueurs_incertains.isEmpty() ? 0 : 1);
    QStringList messages{resultat.inacheve,
                         rapport.message(
                             [this, &rapport, lignes_licences](const QStringList &noms) {
                                 return noms_des_joueurs_partis(noms, rapport.nb_lignes_sans_licence() + lignes_licences);
                             },
                             [](const QStringList &licences) {
                                 return joueurs_partis::ecrit_liste_licences_en_double(licences);
                             })};
    messages.removeAll(QString());
    // Kept until the organizer has seen it: a window closed or stopped before
    // leaves it to the next start, which writes the list of the licences
    // players share too. Nothing to say is nothing to keep.
    const auto vue = [lot = resultat.notes] { reprise_banques::notes_montrees(lot); };
    if (messages.isEmpty())
        vue();
    else
        quand_vu(montre_erreur(messages.join(QLatin1Char('\n'))), vue);
}

QString Tableur::noms_des_joueurs_partis(const QStringList &noms, int lignes_apres)
{
    // As many lines of names as the message holds on the screen, the others
    // being of the report, the count, the `lignes_apres` that follow the
    // names and "Clic pour fermer".
    const QFontMetrics fm(police_erreur());
    const int largeur = largeur_ecran() - 60;
    const int nb_lignes = std::max(3, (hauteur_ecran() - 60) / fm.lineSpacing() - 8 - lignes_apres);
    const auto mesure = [&fm](const QString &texte) { return fm.horizontalAdvance(texte); };
    joueurs_partis::Disposition d = joueurs_partis::en_lignes(noms, mesure, largeur, nb_lignes);
    if (d.nb_omis == 0)
        return d.lignes.join(QLatin1Char('\n'));
    // The others are read in the file of the whole list.
    d = joueurs_partis::en_lignes(noms, mesure, largeur, nb_lignes - 2);
    QString suite = QStringLiteral("… et %1 autres : la liste complète est dans le fichier\n%2")
                        .arg(d.nb_omis)
                        .arg(QDir::toNativeSeparators(joueurs_partis::chemin_liste()));
    try {
        joueurs_partis::enregistre_liste(noms);
    } catch (const CarreauError &e) {
        suite = QStringLiteral("… et %1 autres (la liste complète n'a pu être écrite : %2)").arg(d.nb_omis).arg(e.message());
    }
    return (d.lignes + QStringList{suite}).join(QLatin1Char('\n'));
}

void Tableur::aide_recup_donnees()
{
    delete m_fr_aide_recup_donnees.data();
    const QStringList &textes = lignes_aide_recup_donnees();
    const QFont grand = Polices::arial(dim_lettre() + 2, false);
    const QFont normal = Polices::arial(dim_lettre(), false);
    QList<LignePanneau> lignes;
    for (int i = 0; i < textes.size(); ++i) {
        const bool titre = i == 0 || i == AIDE_RECUP_INTERTITRE || i == textes.size() - 1;
        lignes.append(titre ? LignePanneau{textes.at(i), QStringLiteral("red"), grand}
                            : LignePanneau{textes.at(i), QStringLiteral("darkblue"), normal, 5});
    }
    PanneauClic *page = cree_page_aide(lignes, X_AIDE_RECUP_DONNEES);
    page->setObjectName(QStringLiteral("fr_aide_recup_donnees"));
    m_fr_aide_recup_donnees = page;
}
