// A member card holds only the name and first name: when several players of
// the local bank bear them, the reader registers nobody until the organizer
// has chosen the right one among them, shown with birth date, licence and club.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Polices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace style_inscriptions;
namespace lq = lecteur_qr;

void Inscriptions::propose_homonymes()
{
    ferme_homonymes();
    if (!m_tableau_lecteur)
        return;
    const int D = m_c.config.DIM_LETTRE;
    m_choix_homonymes = new QFrame(this);
    m_choix_homonymes->setObjectName(QStringLiteral("choix_homonymes"));
    m_choix_homonymes->setStyleSheet(QStringLiteral("#choix_homonymes { %1 border: 2px solid %2; }")
                                         .arg(style_couleurs(QString(), QStringLiteral("ivory")), hex_x11("red")));
    auto *pile = new QVBoxLayout(m_choix_homonymes);
    pile->setContentsMargins(8, 6, 8, 6);
    pile->setSpacing(3);
    pile->addWidget(etiquette(m_choix_homonymes,
                              QStringLiteral("Plusieurs joueurs portent ce nom : cliquez le bon joueur"),
                              Polices::arial(D), QStringLiteral("red"), QString()));
    const QFont police = Polices::police(QStringLiteral("arial"), D);
    for (int k = 0; k < m_scan.homonymes.size(); ++k) {
        QString texte = lq::description_homonyme(m_scan.homonymes.at(k));
        auto *bouton = new QPushButton(texte.replace(QLatin1Char('&'), QStringLiteral("&&")), m_choix_homonymes);
        bouton->setObjectName(QStringLiteral("choix_homonyme_%1").arg(k));
        bouton->setFont(police);
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setFocusPolicy(Qt::NoFocus); // the reader keeps the focus
        bouton->setStyleSheet(QStringLiteral("QPushButton { %1 text-align: left; padding: 2px 6px; }")
                                  .arg(style_couleurs(QStringLiteral("blue"), QStringLiteral("lightyellow"))));
        connect(bouton, &QPushButton::clicked, this, [this, k] { choisit_homonyme(k); });
        pile->addWidget(bouton);
    }
    auto *aucun = new QPushButton(QStringLiteral("Aucun"), m_choix_homonymes);
    aucun->setObjectName(QStringLiteral("choix_homonyme_aucun"));
    aucun->setFont(police);
    aucun->setCursor(Qt::PointingHandCursor);
    aucun->setFocusPolicy(Qt::NoFocus);
    connect(aucun, &QPushButton::clicked, this, [this] {
        m_scan = {};
        ferme_homonymes();
        RAZ_Lecteur();
    });
    pile->addWidget(aucun, 0, Qt::AlignRight);
    m_choix_homonymes->adjustSize();
    const QRect table = m_tableau_lecteur->geometry();
    const int x = std::max(0, (width() - m_choix_homonymes->width()) / 2);
    const int y = std::min(table.bottom() + 4, std::max(0, height() - m_choix_homonymes->height()));
    m_choix_homonymes->move(x, y);
    m_choix_homonymes->show();
    m_choix_homonymes->raise();
    // The card's name is shown meanwhile; its line is the chosen player's.
    m_cases_lecteur[0]->setText(m_scan.nom_affiche);
    if (m_Text_buffer_lecteur)
        m_Text_buffer_lecteur->setFocus();
}

void Inscriptions::choisit_homonyme(int k)
{
    if (k < 0 || k >= m_scan.homonymes.size())
        return;
    lq::choisit_homonyme(m_scan, k, m_c.config.equilibrage);
    ferme_homonymes();
    remplit_case_tableau_controle_Lecteur();
}

void Inscriptions::ferme_homonymes()
{
    // Deleted later: the click that chose may still be under way in it.
    if (m_choix_homonymes) {
        m_choix_homonymes->hide();
        m_choix_homonymes->deleteLater();
    }
    m_choix_homonymes = nullptr;
}
