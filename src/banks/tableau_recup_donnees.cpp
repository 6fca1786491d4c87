/*
 * Builds the import dialog's frame: a grey panel over a given area with a centred box holding a
 * Fermer button, a title, the committee and club number entries, an OK button and a progress bar.
 * Each entry accepts digits only, through a validator bound to that entry's maximum length. Return
 * in the committee entry emits its own signal; Return in the club entry and OK emit the same club
 * signal, and Fermer emits fermeture_demandee. An event filter on both entries clears the club on
 * a click in the committee entry, and sends a click in the club entry back to the committee until
 * that entry has its full length.
 */
#include "banks/tableau_recup_donnees.h"

#include "banks/barre_progression.h"
#include "banks/recup_donnees_GC.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "common/Couleurs.h"
#include "common/Ecran.h"
#include "common/Messages.h"
#include "common/Polices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// The grid's one-character columns, the positions the widgets are placed on.
constexpr int NB_COLONNES_ENTREES = 39;
constexpr int NB_ESPACES_BANDEAU = 40;
// In milliseconds.
constexpr int DUREE_MESSAGE_MS = 2500;

// Digits only, up to the entry's length: any other key is refused.
class ValidateurNumero : public QValidator
{
public:
    ValidateurNumero(int longueur_max, QObject *parent) : QValidator(parent), m_longueur_max(longueur_max) {}
    // Returning Invalid rather than Intermediate makes the line edit drop the keystroke. The
    // cursor position argument is ignored.
    State validate(QString &texte, int &) const override
    {
        return saisie_numero_acceptee(texte, m_longueur_max) ? Acceptable : Invalid;
    }

private:
    int m_longueur_max;
};

} // namespace

TableauRecupDonnees::TableauRecupDonnees(QWidget *parent, const QRect &zone, int dim_lettre)
    : QFrame(parent), m_dim_lettre(dim_lettre)
{
    using Polices::arial;
    setObjectName(QStringLiteral("tableau_recup_donnees"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#tableau_recup_donnees { background-color: %1; }").arg(hex_x11(QStringLiteral("grey75"))));
    setGeometry(zone);

    m_boite = new QFrame(this);
    m_boite->setObjectName(QStringLiteral("boite_recup_donnees"));
    m_boite->setAttribute(Qt::WA_StyledBackground);
    m_boite->setStyleSheet(QStringLiteral("#boite_recup_donnees { background-color: %1; border: 1px solid black; }")
                               .arg(hex_x11(QStringLiteral("grey90"))));
    auto *colonne = new QVBoxLayout(m_boite);
    colonne->setContentsMargins(4, 2, 4, 4);
    colonne->setSpacing(0);

    // Top strip: 40 blank characters, then "Fermer".
    auto *bandeau = new QHBoxLayout;
    bandeau->addSpacing(largeur_caracteres(arial(dim_lettre), NB_ESPACES_BANDEAU));
    m_fermer = new QToolButton(m_boite);
    m_fermer->setObjectName(QStringLiteral("fermer_recup_donnees"));
    m_fermer->setText(textes_recup_donnees::FERMER);
    m_fermer->setFont(arial(dim_lettre));
    // 7 characters plus 8 pixels, whatever the button's text.
    m_fermer->setFixedWidth(largeur_caracteres(arial(dim_lettre), 7) + 8);
    m_fermer->setStyleSheet(QStringLiteral("QToolButton { border: 1px inset %1; } QToolButton:hover { %2 }")
                                .arg(hex_x11(QStringLiteral("grey60")), style_couleurs(QString(), QStringLiteral("ivory"))));
    connect(m_fermer, &QToolButton::clicked, this, &TableauRecupDonnees::fermeture_demandee);
    bandeau->addWidget(m_fermer);
    bandeau->addStretch(1);
    colonne->addLayout(bandeau);

    QLabel *titre = etiquette(m_boite, textes_recup_donnees::TITRE, arial(dim_lettre + 4), QStringLiteral("black"),
                              QString(), QStringLiteral("titre_recup_donnees"));
    titre->setAlignment(Qt::AlignCenter);
    colonne->addSpacing(10);
    colonne->addWidget(titre);
    colonne->addSpacing(10);

    // The entries on a grid of 39 one-character columns.
    auto *grille = new QGridLayout;
    grille->setSpacing(0);
    const int un_caractere = largeur_caracteres(arial(dim_lettre), 1);
    for (int c = 0; c < NB_COLONNES_ENTREES; ++c)
        grille->setColumnMinimumWidth(c, un_caractere);
    // Built after m_boite exists, since entree_numero makes each entry a child of it.
    m_comite = entree_numero(LONGUEUR_NUM_COMITE, QStringLiteral("entree_num_comite"));
    m_club = entree_numero(LONGUEUR_NUM_CLUB, QStringLiteral("entree_num_club"));
    const auto place = [&](QWidget *w, int rangee, int premiere, int derniere) {
        // The span includes both ends: columns 6 to 14 give a span of 9.
        grille->addWidget(w, rangee, premiere, 1, derniere - premiere + 1, Qt::AlignCenter);
    };
    place(etiquette(m_boite, textes_recup_donnees::NUM_COMITE, arial(dim_lettre), QStringLiteral("black"), QString()), 0, 6,
          14);
    place(etiquette(m_boite, textes_recup_donnees::NUM_CLUB, arial(dim_lettre), QStringLiteral("black"), QString()), 0, 24,
          32);
    place(m_comite, 1, 6, 14);
    place(m_club, 1, 24, 32);
    for (const int premiere : {6, 24})
        place(etiquette(m_boite, textes_recup_donnees::PUIS_RETURN, arial(std::max(1, dim_lettre - 4), false, true),
                        QStringLiteral("blue"), QString()),
              2, premiere, premiere + 8);
    m_ok = new QPushButton(textes_recup_donnees::OK, m_boite);
    m_ok->setObjectName(QStringLiteral("ok_recup_donnees"));
    m_ok->setFont(arial(dim_lettre));
    m_ok->setFixedWidth(largeur_caracteres(arial(dim_lettre), 6) + 8);
    m_ok->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px solid %3; padding: 2px; } QPushButton:hover { %2 }")
                            .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey30")),
                                 style_couleurs(QStringLiteral("grey5"), QStringLiteral("grey80")),
                                 hex_x11(QStringLiteral("grey60"))));
    // OK emits the same signal as Return in the club entry.
    connect(m_ok, &QPushButton::clicked, this, &TableauRecupDonnees::Return_entry_num_club);
    place(m_ok, 3, 15, 23);
    colonne->addLayout(grille);

    m_barre = new BarreProgression(m_boite);
    colonne->addSpacing(20);
    colonne->addWidget(m_barre, 0, Qt::AlignHCenter);
    colonne->addSpacing(20);

    connect(m_comite, &QLineEdit::returnPressed, this, &TableauRecupDonnees::Return_entry_num_comite);
    connect(m_club, &QLineEdit::returnPressed, this, &TableauRecupDonnees::Return_entry_num_club);
    // Clicks on the entries pass through eventFilter before the entries receive them.
    m_comite->installEventFilter(this);
    m_club->installEventFilter(this);

    m_boite->adjustSize();
    // The box is centred in the frame whose geometry was set above, and pushed to 0 when it is
    // larger than the frame.
    m_boite->move(std::max(0, (width() - m_boite->width()) / 2), std::max(0, (height() - m_boite->height()) / 2));
}

QLineEdit *TableauRecupDonnees::entree_numero(int longueur_max, const QString &nom)
{
    auto *entree = new QLineEdit(m_boite);
    entree->setObjectName(nom);
    entree->setFont(Polices::arial(m_dim_lettre + 4));
    entree->setAlignment(Qt::AlignCenter);
    // Six characters of the larger font plus 6 pixels, whatever longueur_max allows.
    entree->setFixedWidth(largeur_caracteres(entree->font(), 6) + 6);
    entree->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(style_couleurs(QStringLiteral("black"), QStringLiteral("ivory"))));
    // The validator's parent is the entry, so it is deleted along with the entry.
    entree->setValidator(new ValidateurNumero(longueur_max, entree));
    return entree;
}

void TableauRecupDonnees::remplit(const QString &comite, const QString &club)
{
    m_comite->setText(comite);
    m_club->setText(club);
    // With both numbers known, Return in the club entry can start the import straight away.
    if (!comite.isEmpty() && !club.isEmpty())
        m_club->setFocus();
    else
        m_comite->setFocus();
}

void TableauRecupDonnees::message_sur_entrees(const QString &texte)
{
    QLabel *message = message_transitoire(m_boite, texte, QStringLiteral("red"), QStringLiteral("grey90"),
                                          Polices::arial(m_dim_lettre + 4), QPoint(), DUREE_MESSAGE_MS);
    // Centred across the box, with its top on the committee entry's top edge, so it lies over the
    // entries.
    message->move(std::max(0, (m_boite->width() - message->width()) / 2), m_comite->geometry().top());
}

// Only passed on to the progress bar, like nb_cases_allumees below.
void TableauRecupDonnees::montre_progression(int nb_cases) { m_barre->montre(nb_cases); }

int TableauRecupDonnees::nb_cases_allumees() const { return m_barre->nb_cases_allumees(); }

bool TableauRecupDonnees::eventFilter(QObject *objet, QEvent *event)
{
    // A click in the committee entry starts the club over; the club entry
    // waits for a committee of three digits.
    if (objet == m_comite && event->type() == QEvent::MouseButtonPress)
        m_club->clear();
    else if (objet == m_club && event->type() == QEvent::MouseButtonRelease && m_comite->text().size() != LONGUEUR_NUM_COMITE)
        m_comite->setFocus();
    // Events are never consumed: the base filter's answer is returned, so the entries still get
    // their clicks.
    return QFrame::eventFilter(objet, event);
}
