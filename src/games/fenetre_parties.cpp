/*
 * Builds the games window's screen and its menu bar. ouvre_fenetre records the opening, then makes
 * the vertical body `m_corps` and the hidden note label `m_note` before the creation_* steps that
 * add the menus, header, tabs, buttons and grids to the body. Buttons placed by place_bouton_menu
 * gather at the bar's left, before the stretch that creation_barre adds. Entries go into the
 * button's menu or into a sub-menu found or made by title. annote_bouton watches a button with
 * FiltreSurvol and shows the note that its function gives, near the button, on hover or on a click
 * while greyed.
 */
#include "games/fenetre_parties.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "games/onglets_parties.h"
#include "shell/identite_club.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hands the pointer's entry and exit of the buttons it watches to a function.
class FiltreSurvol : public QObject
{
public:
    FiltreSurvol(QObject *parent, std::function<void(QWidget *, bool)> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        // Enter passes true and Leave false, so leaving a button hides its note.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            m_f(static_cast<QWidget *>(objet), event->type() == QEvent::Enter);
        // A greyed button takes no click: the click shows its note.
        else if (event->type() == QEvent::MouseButtonPress && !static_cast<QWidget *>(objet)->isEnabled())
            m_f(static_cast<QWidget *>(objet), true);
        // Returning false filters nothing out: the button still gets every event it watches.
        return false;
    }

private:
    std::function<void(QWidget *, bool)> m_f;
};

// A label across the window on the header colour.
QLabel *bande(QWidget *parent, const QString &texte, const QFont &police, const QString &nom)
{
    QLabel *l = etiquette(parent, texte, police, FenetreParties::COUL_LETTRE, FenetreParties::BG_HAUT, nom);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Letter size follows the primary screen: 1366 pixels wide gives 12, 1920 gives 14.
int FenetreParties::dim_lettre_ecran() { return QGuiApplication::primaryScreen()->geometry().width() < 1536 ? 12 : 14; }

FenetreParties::FenetreParties(const QString &nom_logo, const QString &dedicace)
    : Ecran(COUL_FEUILLE, dim_lettre_ecran()), m_nom_logo(nom_logo), m_dedicace(dedicace)
{
}

PanneauClic *FenetreParties::signale(const QString &message) { return affiche_erreur(this, message); }

PanneauClic *FenetreParties::signale_avis(QStringList avis, const QString &erreur)
{
    // The error comes last. With two notices and an error, one panel shows three lines. With none
    // of them, no panel is made and nullptr is returned.
    if (!erreur.isEmpty())
        avis.append(erreur);
    return avis.isEmpty() ? nullptr : signale(avis.join(QLatin1Char('\n')));
}

void FenetreParties::ouvre_fenetre()
{
    m_nom_logo = identite_club::lecture_nom_logo();
    // A failed opening record is only shown: the window is built all the same.
    try {
        enregistre_ouverture();
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    m_corps = new QVBoxLayout(this);
    m_corps->setContentsMargins(0, 0, 0, 0);
    m_corps->setSpacing(0);
    // The note is a child of the window but is never put in `m_corps`. It floats over the other
    // widgets where annote_bouton moves it.
    m_note = etiquette(this, QString(), Polices::arial(dim_lettre() - 4), QStringLiteral("black"), BG_HAUT,
                       QStringLiteral("note_menu"));
    m_note->hide();
    creation_menus();
    creation_entete();
    creation_onglets();
    creation_button_partie_amont_aval();
    creation_grilles_parties();
    // The final stretch keeps everything at the top of the window.
    m_corps->addStretch(1);
}

void FenetreParties::creation_entete()
{
    const Entete e = entete();
    auto *frame_logo = new QFrame(this);
    frame_logo->setObjectName(QStringLiteral("frame_logo"));
    // The grey border is drawn only when the header asks for it.
    frame_logo->setStyleSheet(
        QStringLiteral("#frame_logo { %1 %2 }")
            .arg(style_couleurs(QString(), BG_HAUT),
                 e.bordure_logo ? QStringLiteral("border: 1px solid %1;").arg(hex_x11(QStringLiteral("grey50"))) : QString()));
    auto *l = new QHBoxLayout(frame_logo);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(etiquette(frame_logo, QString(), Polices::helvetica(e.taille_logo), COUL_LETTRE, BG_HAUT));
    m_corps->addWidget(frame_logo);
    m_corps->addWidget(bande(this, QStringLiteral("Concours n° %1").arg(e.numconcours),
                             Polices::helvetica(dim_lettre() + 6), QStringLiteral("titre_concours")));
    m_corps->addWidget(bande(this, e.rappel, Polices::helvetica(dim_lettre()), QStringLiteral("rappel_genre")));
    // An extra blank band is added only when the header asks for it.
    if (e.ligne_blanche)
        m_corps->addWidget(bande(this, QStringLiteral("\n"), Polices::police(QStringLiteral("vrinda"), 8, true), QString()));
}

void FenetreParties::creation_onglets()
{
    // There is one tab per sheet of the draw, all on the sheet colour.
    m_onglets = new OngletsParties(this, largeur_ecran(), QStringList(nb_feuilles(), COUL_FEUILLE));
    connect(m_onglets, &OngletsParties::choisi, this, [this](int cc) { choisit_onglet(cc); });
    m_corps->addWidget(m_onglets);
}

// ---- menu bar ----

void FenetreParties::creation_barre(const QString &bordure)
{
    m_barre = ::barre_menus(this);
    m_barre->setStyleSheet(QStringLiteral("#barre_menus { %1 border: 1px %2 %3; }")
                               .arg(style_couleurs(QString(), BG_HAUT), bordure, hex_x11(QStringLiteral("grey90"))));
    // The stretch ends the row, so menu buttons go before it and place_bouton_a_droite puts
    // buttons after it.
    m_rangee_menus = static_cast<QHBoxLayout *>(m_barre->layout());
    m_rangee_menus->addStretch(1);
    m_corps->addWidget(m_barre);
}

void FenetreParties::place_bouton_menu(QToolButton *bouton)
{
    int stretch = 0;
    // This finds the first spacer. A row [b1, stretch] gives 1, so b2 goes to [b1, b2, stretch]
    // and buttons keep their call order.
    while (stretch < m_rangee_menus->count() && !m_rangee_menus->itemAt(stretch)->spacerItem())
        ++stretch;
    m_rangee_menus->insertWidget(stretch, bouton);
}

void FenetreParties::place_bouton_a_droite(QToolButton *bouton)
{
    // Taking the button out first lets it be moved to the end, after the stretch, even when it is
    // already in the row.
    m_rangee_menus->removeWidget(bouton);
    m_rangee_menus->addWidget(bouton);
}

QAction *FenetreParties::ajoute_entree(QToolButton *bouton, const QString &texte, const QString &nom,
                                       const QString &cascade)
{
    QMenu *menu = bouton->menu();
    // A sub-menu titled `cascade` is reused when present. A new one is named from `nom`, so
    // "action_x" gives "menu_x".
    if (!cascade.isEmpty()) {
        QMenu *sous_menu = nullptr;
        for (QAction *a : menu->actions())
            if (a->menu() && a->text() == cascade)
                sous_menu = a->menu();
        if (!sous_menu) {
            sous_menu = menu->addMenu(cascade);
            sous_menu->setObjectName(QString(nom).replace(QStringLiteral("action_"), QStringLiteral("menu_")));
        }
        menu = sous_menu;
    }
    QAction *a = menu->addAction(texte);
    a->setObjectName(nom);
    return a;
}

void FenetreParties::annote_bouton(QToolButton *bouton, std::function<std::optional<NoteBarre>()> note)
{
    // The filter is the button's child and goes with it.
    auto *filtre = new FiltreSurvol(bouton, [this, note = std::move(note)](QWidget *b, bool entre) {
        // Hiding first means a leave, or a hover with no note, leaves nothing shown.
        m_note->hide();
        const std::optional<NoteBarre> n = entre ? note() : std::nullopt;
        if (!n)
            return;
        m_note->setFont(n->police);
        m_note->setStyleSheet(style_couleurs(n->couleur, BG_HAUT));
        m_note->setText(n->texte);
        m_note->adjustSize();
        // At the button's left edge, pulled left as far as needed to stay on screen.
        const int droite = std::min(width(), largeur_ecran());
        // With the window 1000 wide, a note 300 wide and a button at 850, x becomes 700; std::max
        // keeps it from going below 0.
        const int x = std::min(b->mapTo(this, QPoint(0, 0)).x(), droite - m_note->width());
        m_note->move(std::max(0, x), n->y);
        m_note->show();
        m_note->raise();
    });
    bouton->installEventFilter(filtre);
    // Opening the button's menu hides the note so it does not cover the menu.
    if (bouton->menu())
        connect(bouton->menu(), &QMenu::aboutToShow, m_note, &QLabel::hide);
}

void FenetreParties::explique_apres_coup(std::function<bool()> en_elimination)
{
    annote_bouton(m_menu_Apres_coup, [this, en_elimination = std::move(en_elimination)]() -> std::optional<NoteBarre> {
        // A note shows only while the button is greyed. The reason is checked in order:
        // elimination first, then a round other than the first, and otherwise a result already
        // validated.
        if (m_menu_Apres_coup->isEnabled())
            return std::nullopt;
        const QString raison =
            en_elimination()  ? QStringLiteral(" Le concours est passé en élimination directe : plus de changement après coup ")
            : m_tour != 0     ? QStringLiteral(" Après coup : au premier tour seulement ")
                              : QStringLiteral(" Un résultat est déjà validé : plus de changement après coup ");
        return NoteBarre{raison, QStringLiteral("red"), Polices::helvetica(dim_lettre() - 4, true)};
    });
}
