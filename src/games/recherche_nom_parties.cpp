// The games window's search panel.

#include "games/_PARTIES.h"

#include "common/Pause.h"
#include "common/Polices.h"
#include "games/grille_parties.h"
#include "games/onglets_parties.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString TITRE_NOMS = QStringLiteral("RECHERCHE NOM OU ÉQUIPE **");
const QString TITRE_JEUX = QStringLiteral("NUMÉRO JEU **");

} // namespace

void Parties::contextMenuEvent(QContextMenuEvent *event)
{
    construit_frame_recherche_nom();
    event->accept();
}

void Parties::construit_frame_recherche_nom(bool pour_change_nom)
{
    delete m_recherche.data();
    m_pour_change_nom = pour_change_nom;
    m_recherche_jeux = false;
    m_trouves.clear();
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("frame_recherche_nom"));
    cadre->setStyleSheet(QStringLiteral("#frame_recherche_nom { %1 }").arg(style_couleurs(QString(), QStringLiteral("grey75"))));
    auto *pile = new QVBoxLayout(cadre);
    pile->setContentsMargins(2, 2, 2, 2);
    const QFont police = Polices::police(QStringLiteral("arial"), std::min(dim_lettre(), 12), true);
    QLabel *titre = etiquette(cadre, TITRE_NOMS, police, QStringLiteral("grey10"), QStringLiteral("grey75"),
                              QStringLiteral("titre_recherche"));
    titre->setAlignment(Qt::AlignCenter);
    titre->setMinimumWidth(largeur_caracteres(police, 28));
    titre->setCursor(Qt::PointingHandCursor);
    pile->addWidget(titre);
    auto *entree = new QLineEdit(cadre);
    entree->setObjectName(QStringLiteral("entry_recherche_nom"));
    entree->setFont(police);
    entree->setAlignment(Qt::AlignCenter);
    entree->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; }"));
    pile->addWidget(entree);
    auto *liste = new QListWidget(cadre);
    liste->setObjectName(QStringLiteral("L_recherche_nom"));
    liste->setFont(police);
    liste->setFixedHeight(QFontMetrics(police).height() * 6 + 8);
    liste->setMinimumWidth(largeur_caracteres(police, 30));
    liste->setStyleSheet(QStringLiteral("QListWidget { %1 } QScrollBar:vertical { width: 15px; background: red; }")
                             .arg(style_couleurs(QStringLiteral("grey10"), QStringLiteral("ivory"))));
    pile->addWidget(liste);

    const auto recherche = [this, entree] { lance_recherche(entree->text()); };
    connect(entree, &QLineEdit::textEdited, this, [entree, liste, recherche](const QString &texte) {
        QString t = texte;
        t.remove(QLatin1Char('='));
        while (!t.isEmpty() && t.at(0).isSpace())
            t.remove(0, 1);
        t = t.toUpper();
        if (t != texte)
            entree->setText(t);
        if (t.isEmpty())
            liste->clear();
        else if (!texte.endsWith(QLatin1Char('=')))
            recherche();
    });
    connect(entree, &QLineEdit::returnPressed, this, [this, entree] { Return_recherche_nom(entree->text()); });
    connect(liste, &QListWidget::itemClicked, this, [this, liste] { choisit_recherche(liste->currentRow()); });
    titre->installEventFilter(this);
    titre->setProperty("bascule", true);
    cadre->adjustSize();
    cadre->move(30, m_onglets->mapTo(this, QPoint(0, 0)).y() + 50);
    cadre->show();
    cadre->raise();
    entree->setFocus();
    m_recherche = cadre;
}

void Parties::lance_recherche(const QString &texte)
{
    if (!m_recherche)
        return;
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    m_trouves = recherche_parties::init_list_pour_recherche_nom(
        tour, texte, m_recherche_jeux ? recherche_parties::mode::jeux : recherche_parties::mode::noms_ou_equipes);
    auto *liste = m_recherche->findChild<QListWidget *>(QStringLiteral("L_recherche_nom"));
    liste->clear();
    for (const recherche_parties::trouve &h : m_trouves)
        liste->addItem(h.affiche());
}

void Parties::Return_recherche_nom(const QString &texte)
{
    // From the second pool round, a team still missing there shows its pool
    // of the first round.
    if (!m_recherche_jeux && m_etat->titre(m_cc, m_tour) == QStringLiteral("Poules Série 2") && m_etat->jeux_numerotes()
        && !recherche_parties::parmi_les_trouves(m_trouves, texte))
        if (const auto lt = recherche_parties::jeux_poule1(m_etat->tot_list_datac_parties().at(0).at(0), texte))
            affiche_poule1_pour_poule2(*lt, texte.trimmed());
    if (!m_trouves.isEmpty())
        choisit_recherche(0);
}

void Parties::choisit_recherche(int k)
{
    if (k < 0 || k >= m_trouves.size())
        return;
    const recherche_parties::trouve h = m_trouves.at(k);
    const int n = int(m_etat->tot_list_datac_parties().at(m_cc).at(m_tour).size());
    const int debut = recherche_parties::debut_pour(h.y, n, m_grille->nb_lignes());
    if (m_grille->barre()->isVisible())
        m_grille->fixe_offset(debut);
    derouler_grille_parties(debut);
    // Chosen from the list's own click: the panel goes once the click is over.
    if (m_recherche) {
        m_recherche->hide();
        m_recherche->deleteLater();
        m_recherche = nullptr;
    }
    if (m_pour_change_nom && !h.nombre && (h.colonne == 2 || h.colonne == 5)) {
        m_pour_change_nom = false;
        allume_frame_pour_change_nom(m_etat->tot_list_datac_parties().at(m_cc).at(m_tour).at(h.y), h.texte);
        return;
    }
    QLabel *cellule = m_grille->cellule(h.y - offset() + 1, h.colonne);
    if (!cellule)
        return;
    cellule->setStyleSheet(style_couleurs(QStringLiteral("black"), QStringLiteral("yellow")));
    cellule->setProperty("eclaire", true);
    QTimer::singleShot(Pause::duree(2000), cellule, [this] { derouler_grille_parties(offset()); });
}
