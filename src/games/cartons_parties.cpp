// The pool scorecards of the games window's "Imprimer" menu: all pools, the
// pools typed in a small panel, or sheets of blank cards.
#include "games/_PARTIES.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "printing/Document.h"
#include "printing/choix_cartons.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cartons = Imprime_CartonPoules_avec_traits_vierge;

namespace {

// Prints the cards on the default printer: the failure's message, empty once printed.
QString imprime(const cartons::Arguments &a)
{
    // Any CarreauError raised while the print job is set up or run becomes its message, so callers
    // show it in place of an exception.
    try {
        cartons::Init_imprimante(a).commandement(&Document::sur_imprimante);
        return QString();
    } catch (const CarreauError &e) {
        return e.message();
    }
}

} // namespace

// Builds the card arguments from the competition path, the first game list, the first title list
// and the dedication; value(0) gives an empty entry for an empty list. A failure is shown and
// gives nullopt, so each menu action stops there.
std::optional<cartons::Arguments> Parties::arguments_cartons()
{
    try {
        return cartons::arguments_du_concours(m_etat->path_concours(), m_etat->tot_list_datac_parties().value(0),
                                              m_etat->tot_list_titres().value(0), m_dedicace);
    } catch (const CarreauError &e) {
        signale(e.message());
        return std::nullopt;
    }
}

void Parties::Imprimer_cartons_poules()
{
    // Nothing prints when the arguments fail; a print failure is shown once.
    if (const auto a = arguments_cartons())
        if (const QString erreur = imprime(*a); !erreur.isEmpty())
            signale(erreur);
}

void Parties::Imprimer_cartons_poules_choisies()
{
    const auto a = arguments_cartons();
    if (!a)
        return;
    // The pool numbers of the first round bound what may be typed. Pools 1 to 12 give the hint
    // "Poules 1 à 12, par exemple : 2, 5-7", and no pools give an empty hint.
    const QList<int> poules = choix_cartons::numeros_des_poules(a->datac_partie_0);
    const QString rappel = poules.isEmpty() ? QString()
                                            : QStringLiteral("Poules %1 à %2, par exemple : 2, 5-7")
                                                  .arg(*std::min_element(poules.begin(), poules.end()))
                                                  .arg(*std::max_element(poules.begin(), poules.end()));
    // The validator holds its own copy of the arguments and pool list, since the panel outlives
    // this call. It returns an empty string once printed, or the text the panel shows.
    ouvre_panneau_cartons(QStringLiteral(" CARTONS des POULES n° : "), rappel, [this, a = *a, poules](const QString &texte) {
        // The typed text yields either an error message or the chosen pools.
        const auto choix = choix_cartons::lecture_poules(texte, poules);
        if (const QString *erreur = std::get_if<QString>(&choix))
            return *erreur;
        return imprime(choix_cartons::des_poules(a, std::get<QList<int>>(choix)));
    });
}

void Parties::Imprimer_cartons_vierges()
{
    const auto a = arguments_cartons();
    if (!a)
        return;
    // The hint states the upper limit NB_FEUILLES_MAX, three cards to a sheet.
    ouvre_panneau_cartons(QStringLiteral(" CARTONS VIERGES, nombre de feuilles : "),
                          QStringLiteral("3 cartons par feuille, %1 feuilles au plus").arg(choix_cartons::NB_FEUILLES_MAX),
                          [a = *a](const QString &texte) {
                              // A bad count returns its message to the panel; a valid one prints
                              // that many sheets.
                              const auto n = choix_cartons::lecture_nb_feuilles(texte);
                              if (const QString *erreur = std::get_if<QString>(&n))
                                  return *erreur;
                              return imprime(choix_cartons::vierges(a, std::get<int>(n)));
                          });
}

void Parties::ouvre_panneau_cartons(const QString &titre, const QString &rappel,
                                    const std::function<QString(const QString &)> &valide)
{
    // One panel at a time: any earlier one is removed before this one is built.
    fermer_panneau_cartons();
    auto *f = new QFrame(this);
    f->setObjectName(QStringLiteral("panneau_cartons"));
    // The object-name selector confines the border to the frame, so the label, entry and buttons
    // inside do not draw it too.
    f->setStyleSheet(QStringLiteral("#panneau_cartons { %1 border: 2px solid black; }")
                         .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *g = new QGridLayout(f);
    const QFont police = Polices::arial(dim_lettre(), true);
    g->addWidget(etiquette(f, titre, police, QStringLiteral("grey15"), QString()), 0, 0);
    auto *e = new QLineEdit(f);
    e->setObjectName(QStringLiteral("entry_cartons"));
    e->setFont(police);
    e->setFixedWidth(largeur_caracteres(police, 16));
    e->setStyleSheet(style_couleurs(QStringLiteral("blue"), QStringLiteral("grey95")));
    g->addWidget(e, 0, 1);
    QLabel *aide = etiquette(f, rappel, Polices::arial(dim_lettre() - 2), QStringLiteral("grey30"), QString());
    g->addWidget(aide, 1, 0, 1, 2, Qt::AlignCenter);
    QLabel *msg = etiquette(f, QString(), police, QStringLiteral("red"), QString(), QStringLiteral("msg_cartons"));
    // Plain text, so an error message is never read as rich-text markup.
    msg->setTextFormat(Qt::PlainText);
    g->addWidget(msg, 2, 0, 1, 2, Qt::AlignCenter);
    auto *boutons = new QHBoxLayout();
    const auto bouton = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, f);
        b->setObjectName(nom);
        b->setFont(Polices::helvetica(dim_lettre() - 2, true));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { %1 padding: 2px 10px; }")
                             .arg(style_couleurs(QStringLiteral("yellow"), QStringLiteral("grey25"))));
        boutons->addWidget(b);
        return b;
    };
    QPushButton *imprimer = bouton(QStringLiteral(" IMPRIMER "), QStringLiteral("bn_imprimer_cartons"));
    QPushButton *fermer = bouton(QStringLiteral(" Fermer "), QStringLiteral("bn_fermer_cartons"));
    g->addLayout(boutons, 3, 0, 1, 2, Qt::AlignCenter);
    // Shared by the button and the Return key. An empty answer from the validator closes the
    // panel; any other answer is shown in red, and the entry is refocused and selected for
    // retyping.
    const auto lance = [this, e, msg, valide] {
        const QString erreur = valide(e->text());
        if (erreur.isEmpty()) {
            fermer_panneau_cartons();
            return;
        }
        msg->setText(erreur);
        e->setFocus();
        e->selectAll();
    };
    connect(imprimer, &QPushButton::clicked, this, lance);
    connect(e, &QLineEdit::returnPressed, this, lance);
    connect(fermer, &QPushButton::clicked, this, &Parties::fermer_panneau_cartons);
    // Recorded so fermer_panneau_cartons can find the panel later.
    m_panneau_cartons = f;
    // Sized before it is placed, so the width used to centre it is final.
    f->adjustSize();
    // Centred horizontally in the window, 100 pixels from its top.
    f->move((width() - f->width()) / 2, 100);
    f->show();
    f->raise();
    e->setFocus();
}

void Parties::fermer_panneau_cartons()
{
    // Removes the panel recorded in m_panneau_cartons.
    retire_panneau(m_panneau_cartons, true);
}
