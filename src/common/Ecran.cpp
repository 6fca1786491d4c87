#include "common/Ecran.h"

#include "common/Couleurs.h"
#include "common/Polices.h"

#include <QEventLoopLocker>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QToolButton>

Ecran::Ecran(const QString &couleur_fond, int dim_lettre, bool marge_barre_des_taches, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_couleur_fond(couleur_fond)
    , m_dim_lettre(dim_lettre)
    , m_marge(marge_barre_des_taches)
{
    if (!parent)
        setAttribute(Qt::WA_DeleteOnClose);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    m_largeur = ecran.width();
    m_hauteur = ecran.height();
    QPalette p = palette();
    p.setColor(QPalette::Window, Couleurs::couleurX11(couleur_fond));
    setPalette(p);
    setAutoFillBackground(true);
}

void Ecran::commandement() { montre_plein_ecran(); }

void Ecran::montre_plein_ecran()
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    setGeometry(ecran.x(), ecran.y(), m_largeur, m_marge ? m_hauteur - MARGE_BARRE_DES_TACHES : m_hauteur);
    eteint_boutons_apres_menu(this);
    show();
    activateWindow();
}

void eteint_boutons_apres_menu(QWidget *racine)
{
    // A drop-down menu takes the pointer away from its button, which is then
    // never told that the pointer left: the button would stay highlighted.
    const auto eteint = [](QToolButton *b) {
        b->setAttribute(Qt::WA_UnderMouse, false);
        b->update();
    };
    for (QToolButton *b : racine->findChildren<QToolButton *>()) {
        if (b->property("eteint_apres_menu").toBool())
            continue;
        b->setProperty("eteint_apres_menu", true);
        if (b->menu())
            QObject::connect(b->menu(), &QMenu::aboutToHide, b, [b, eteint] { eteint(b); });
        else
            QObject::connect(b, &QToolButton::clicked, b, [b, eteint] { eteint(b); });
    }
}

void Ecran::passe_la_main(QWidget *a_fermer, Ecran *suivant)
{
    // While the locker lives, closing the last shown window does not end the
    // application's loop.
    QEventLoopLocker garde;
    if (a_fermer)
        a_fermer->close();
    if (suivant)
        suivant->commandement();
}

QString hex_x11(const QString &nom)
{
    const QColor c = Couleurs::couleurX11(nom);
    return c.isValid() ? c.name() : QStringLiteral("#000000");
}

QString style_couleurs(const QString &texte, const QString &fond)
{
    QString s;
    if (!texte.isEmpty())
        s += QStringLiteral("color: %1;").arg(hex_x11(texte));
    if (!fond.isEmpty())
        s += QStringLiteral("background-color: %1;").arg(hex_x11(fond));
    return s;
}

int largeur_caracteres(const QFont &police, int n)
{
    return QFontMetrics(police).horizontalAdvance(QLatin1Char('0')) * n;
}

QLabel *etiquette(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                  const QString &fond, const QString &nom)
{
    auto *label = new QLabel(texte, parent);
    label->setFont(police);
    label->setStyleSheet(style_couleurs(couleur, fond));
    if (!nom.isEmpty())
        label->setObjectName(nom);
    return label;
}

QFrame *barre_menus(QWidget *ecran)
{
    auto *barre = new QFrame(ecran);
    barre->setObjectName(QStringLiteral("barre_menus"));
    barre->setStyleSheet(QStringLiteral("#barre_menus { %1 border: 1px groove %2; }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey75")), hex_x11(QStringLiteral("grey90"))));
    auto *rangee = new QHBoxLayout(barre);
    rangee->setContentsMargins(2, 2, 2, 2);
    rangee->setSpacing(2);
    return barre;
}

QToolButton *bouton_menu_barre(QWidget *barre, const QString &texte, const QString &nom, const QFont &police,
                               const QString &bordure)
{
    auto *b = new QToolButton(barre);
    b->setObjectName(nom);
    b->setText(texte);
    b->setFont(police);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setStyleSheet(QStringLiteral("QToolButton { %1 border: %4; padding: 2px 8px; }"
                                    "QToolButton:hover, QToolButton:pressed { %2 }"
                                    "QToolButton:disabled { color: %3; }"
                                    "QToolButton::menu-indicator { image: none; }")
                         .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey70")),
                              style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")),
                              hex_x11(QStringLiteral("grey55")), bordure));
    return b;
}

QMenu *menu_deroulant(QToolButton *bouton)
{
    auto *m = new QMenu(bouton);
    m->setStyleSheet(style_menu_deroulant());
    bouton->setMenu(m);
    return m;
}

QString style_menu_deroulant()
{
    return QStringLiteral("QMenu { %1 font: bold 10pt '%2'; }"
                          "QMenu::item { padding: 3px 18px; }"
                          "QMenu::item:selected { %3 }")
        .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("lightyellow")),
             Polices::famille(QStringLiteral("helvetica")),
             style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")));
}

void colore(QWidget *w, const QString &texte, const QString &fond)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Couleurs::couleurX11(texte));
    p.setColor(QPalette::Window, Couleurs::couleurX11(fond));
    w->setPalette(p);
}
