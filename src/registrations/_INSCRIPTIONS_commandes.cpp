// The registration list of the window's print menu, as a PDF.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "printing/lectures_concours.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"

#include <QDir>
#include <QStyle>

namespace {

// The slot date of competition `numconcours` of the model folder holding `P`.
QString date_de_la_liste(const QString &P, int numconcours)
{
    // Takes the second-to-last part of the absolute path. For example, "/x/M1/data" gives "M1".
    const QString modele = QDir(P).absolutePath().section(QLatin1Char('/'), -2, -2);
    const std::optional<QString> date = lectures_concours::date_concours(modele, numconcours);
    // A missing date throws, and the caller shows the message.
    if (!date)
        throw CarreauError(
            QStringLiteral("La date du concours n° %1 est introuvable : la liste n'est pas faite.").arg(numconcours));
    return *date;
}

} // namespace

void Inscriptions::commande_creation_inscriptions_PDF(bool afficher)
{
    try {
        // The date is read first, so a missing date stops the command before any PDF is made.
        const QString date = date_de_la_liste(m_P, m_c.numconcours);
        const int N = m_c.config.NB_COLONNES_NOM();
        const QList<QStringList> &listT = m_etat->listT();
        const Calcul_lt_nbA_et_lt_nbB calcul(N, m_c.config.composition, listT);
        PDF_inscriptions(listT, N, m_c.config.composition, m_c.numconcours, m_c.nom_logo, calcul.calcul(), date)
            .commandement();
    } catch (const CarreauError &e) {
        // Nothing older is opened in place of this list.
        affiche_erreur_ecran(e.message());
        // Returning here also skips opening the PDF.
        return;
    }
    // With afficher false the PDF is only written; otherwise a failure to open it gets its own
    // message.
    if (afficher && !Ouvreur::ouvre(PDF_inscriptions::chemin_pdf()))
        affiche_erreur_ecran(Ouvreur::message_non_ouvert(PDF_inscriptions::chemin_pdf()));
}

// ---- simulator

#include "banks/creation_bd_simulation.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/simulateur.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace style_inscriptions;

// Builds the hidden keypad for the number of teams to simulate. The digits append to a red label,
// RAZ empties it, OK runs the simulation with the label's number, and X closes the keypad. Digits
// 1 to 9 fill rows 1 to 3 of columns 0 to 2: for example, 5 goes to row 2, column 1, and 7 to row
// 3, column 0.
void Inscriptions::construit_frame_simulation_insriptions()
{
    const int D = m_c.config.DIM_LETTRE;
    m_frame_simulation = new QFrame(this);
    m_frame_simulation->setObjectName(QStringLiteral("frame_simulation_insriptions"));
    m_frame_simulation->setStyleSheet(QStringLiteral("#frame_simulation_insriptions { %1 border: 2px solid black; }")
                                          .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *g = new QGridLayout(m_frame_simulation);
    g->setContentsMargins(6, 6, 6, 6);
    g->setSpacing(2);
    const QString style_touche = QStringLiteral("QPushButton { %1 border: 1px raised; padding: 3px; }"
                                                "QPushButton:hover { %2 }")
                                     .arg(style_couleurs("ivory", "grey40"), style_couleurs("grey5", "grey90"));
    // Buttons take no focus, so clicking a digit leaves the keyboard focus where it was. The
    // default span is one column.
    const auto touche = [&](const QString &texte, int r, int c, int largeur = 1) {
        auto *b = new QPushButton(texte, m_frame_simulation);
        b->setObjectName(QStringLiteral("bouton_simul_%1").arg(texte));
        b->setFont(Polices::arial(D));
        b->setStyleSheet(style_touche);
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(b, r, c, 1, largeur);
        return b;
    };
    for (int chiffre = 1; chiffre <= 9; ++chiffre)
        connect(touche(QString::number(chiffre), 1 + (chiffre - 1) / 3, (chiffre - 1) % 3), &QPushButton::clicked, this,
                [this, chiffre] { m_label_nb_a_simuler->setText(m_label_nb_a_simuler->text() + QString::number(chiffre)); });
    connect(touche(QStringLiteral("0"), 4, 0), &QPushButton::clicked, this,
            [this] { m_label_nb_a_simuler->setText(m_label_nb_a_simuler->text() + QStringLiteral("0")); });
    // RAZ spans columns 1 and 2 of row 4, beside the 0 key.
    connect(touche(QStringLiteral("RAZ"), 4, 1, 2), &QPushButton::clicked, this, [this] { m_label_nb_a_simuler->clear(); });
    auto *croix = new QPushButton(QStringLiteral("X"), m_frame_simulation);
    croix->setObjectName(QStringLiteral("bouton_simul_X"));
    croix->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; } QPushButton:hover { %2 }")
                             .arg(style_couleurs("grey30", "ivory"), style_couleurs("ivory", "red")));
    connect(croix, &QPushButton::clicked, this, &Inscriptions::fermer_frame_simulation_insriptions);
    g->addWidget(croix, 0, 4, Qt::AlignRight);
    auto *legende = etiquette(m_frame_simulation, QStringLiteral("NOMBRE\nSIMULÉ"), Polices::arial(D), QStringLiteral("grey25"),
                              QStringLiteral("ivory"));
    legende->setAlignment(Qt::AlignCenter);
    g->addWidget(legende, 1, 4);
    m_label_nb_a_simuler = new QLabel(m_frame_simulation);
    m_label_nb_a_simuler->setObjectName(QStringLiteral("label_nb_a_simuler"));
    m_label_nb_a_simuler->setFont(Polices::arial(D));
    m_label_nb_a_simuler->setAlignment(Qt::AlignCenter);
    // The label is sized to six characters.
    m_label_nb_a_simuler->setFixedWidth(largeur_caracteres(m_label_nb_a_simuler->font(), 6) + 6);
    m_label_nb_a_simuler->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid black; }").arg(style_couleurs("red", "grey90")));
    g->addWidget(m_label_nb_a_simuler, 2, 4);
    auto *ok = touche(QStringLiteral("OK"), 3, 4);
    connect(ok, &QPushButton::clicked, this, [this] {
        bool nombre = false;
        // An empty label or a number too large for int makes toInt fail, and then nothing runs.
        const int n = m_label_nb_a_simuler->text().toInt(&nombre);
        if (nombre)
            simulation_inscriptions(n);
    });
    m_frame_simulation->adjustSize();
    m_frame_simulation->hide();
}

void Inscriptions::construit_frame_demande_nb_simule()
{
    // The reader's control table is cleared even when the keypad does not open.
    efface_tableau_controle_Lecteur();
    // The keypad opens only while the list is empty and typing is in the first name column.
    if (m_etat->listT().isEmpty() && m_etat->colonne_WN() == 1) {
        m_frame_simulation->adjustSize();
        const QPoint suite = m_ButtonOK_suite->mapTo(this, QPoint(0, 0));
        // Centred across the window, 40 pixels above the continue button, but never above the top
        // of the window.
        m_frame_simulation->move((width() - m_frame_simulation->width()) / 2, std::max(0, suite.y() - 40));
        m_frame_simulation->show();
        m_frame_simulation->raise();
    }
    if (m_etat->nb_inscriptions_valides() == 0)
        raz_recherche_nom();
}

// Closing also updates the continue button and gives the keyboard back to the entry box.
void Inscriptions::fermer_frame_simulation_insriptions()
{
    m_frame_simulation->hide();
    maj_suite();
    m_WN->setFocus();
}

void Inscriptions::simulation_inscriptions(int n)
{
    // The label is emptied first, so even a failed read leaves no number showing.
    m_label_nb_a_simuler->clear();
    QList<QStringList> liste;
    try {
        liste = simulation::lecture_list_inscrits_simulation();
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        // When the name list cannot be read, the keypad stays open and the state is unchanged.
        return;
    }
    const simulateur::Simulation s = simulateur::calcul_simulation(n, liste, m_c.config);
    // The whole state is replaced by the simulated lines. The entry box is then cleared, the grid
    // scrolled to its end and the keypad closed, whatever the result.
    const ResultatOperation r = m_etat->remplace_par_simulation(s.lignes, s.dico_joueurs, s.dico_Eq_tousjoueurs);
    m_WN->clear();
    derouler_fin();
    fermer_frame_simulation_insriptions();
    // When the replacement reports an error, the bank banner keeps its old text.
    if (!r.erreur.isEmpty()) {
        affiche_erreur_ecran(r.erreur);
        return;
    }
    m_text_ref_banque->setText(QStringLiteral("BANQUE SIMULATION SÉLECTIONNÉE"));
    m_text_ref_banque->setStyleSheet(style_couleurs(QStringLiteral("blue"), COUL_FOND_ECRAN));
    // When the simulation was limited by the length of the name list, a message says so.
    if (s.bride_par_la_liste)
        affiche_erreur_ecran(simulateur::message_bride(s, liste.size()));
}

// Creates a new note label on every call and returns it; the caller deletes the previous one.
QLabel *Inscriptions::indice_sous_menu(QWidget *bouton, const QString &texte, const QString &nom, const QFont &police)
{
    // Under the button's left edge, at a height that follows the letter size.
    const int D = m_c.config.DIM_LETTRE;
    QLabel *l = etiquette(this, texte, police, QStringLiteral("grey20"), COUL_FOND_ECRAN, nom);
    l->setTextFormat(Qt::PlainText);
    l->adjustSize();
    // Fixed heights by letter size: 10 gives 28, 12 gives 34, 14 gives 35, and any other size
    // gives 36.
    const int y = D == 10 ? 28 : D == 12 ? 34 : D == 14 ? 35 : 36;
    // Under its button, pulled left as far as needed to end on the screen.
    const int droite = std::min(width(), largeur_ecran()) - 2;
    // The note starts at the button's left edge, pulled left so its right edge stays at or before
    // droite, and never left of 0. Example: droite 998, note 300 wide, button at 800 gives x =
    // 698.
    l->move(std::max(0, std::min(bouton->mapTo(this, QPoint(0, 0)).x(), droite - l->width())), y);
    // A note reaching down to the titles (the competition, its kind, the
    // bank) stands right of their texts, its lines narrowed to the room left
    // there: narrower, it is taller and may reach a title further down.
    QList<QRect> titres;
    for (const QLabel *t : {m_label_titre, findChild<QLabel *>(QStringLiteral("label_genre_concours")),
                            m_text_ref_banque})
        if (t && t->isVisible() && !t->text().trimmed().isEmpty()) {
            const QSize taille = QFontMetrics(t->font()).size(0, t->text());
            // Each title's box is its text's own size, placed inside its label by the label's
            // alignment, then mapped to window coordinates.
            titres.append(QRect(t->mapTo(this, QStyle::alignedRect(Qt::LeftToRight, t->alignment(), taille, t->rect()).topLeft()),
                                taille));
        }
    // Each pass moves the note past any title it overlaps and rewraps it to the room left. A
    // taller note may then meet another title, so there are at most as many passes as titles. The
    // loop stops when nothing moves the note or fewer than 12 characters of room remain.
    for (int k = 0; k < titres.size(); ++k) {
        int gauche = l->x();
        for (const QRect &titre : std::as_const(titres))
            if (l->geometry().intersects(titre))
                gauche = std::max(gauche, titre.right() + 8);
        if (gauche == l->x() || droite - gauche < largeur_caracteres(police, 12))
            break;
        l->setText(texte_sur_largeur(texte, police, droite - gauche));
        l->adjustSize();
        l->move(gauche, y);
    }
    l->show();
    l->raise();
    return l;
}

void Inscriptions::hint_simulateur(bool montre)
{
    // The pointer is null once the previous note is gone, and deleting null does nothing.
    delete m_label_msg_condition_simulateur.data();
    if (!montre)
        return;
    // The simulator needs no valid registrations, an empty list, the first name column and an
    // empty entry box.
    const bool possible = m_etat->nb_inscriptions_valides() == 0 && m_etat->listT().isEmpty()
        && m_etat->colonne_WN() == 1 && m_WN->text().isEmpty();
    QString texte = possible ? QStringLiteral("Le simulateur dispose d'une banque de 40000 Noms FICTIFS\n"
                                              "Le nombre d'équipes  ( simulées ) est bridé à 9999")
                             : QStringLiteral("Il faut Nb Inscriptions valides = 0\nsans suppession antérieure (==)");
    // A disabled menu means another bank is active, so the note first says which bank to select.
    if (!m_menu_simulateur->isEnabled())
        texte = QStringLiteral("Sélectionner la banque SIMULATION (menu \"Banque Référence\")\n") + texte;
    m_label_msg_condition_simulateur = indice_sous_menu(m_menu_simulateur, texte, QStringLiteral("label_msg_condition_simulateur"),
                                                       Polices::arial(m_c.config.DIM_LETTRE - 2));
}

void Inscriptions::maj_menu_simulateur()
{
    // Fictitious players come from the simulation bank, before any real registration.
    if (m_menu_simulateur)
        m_menu_simulateur->setEnabled(m_mode.isEmpty() && m_c.bk_active == fichiers_inscriptions::SIMULATION);
}
