#include "common/Messages.h"

#include "common/Ecran.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString MESSAGE_ERREUR = QStringLiteral("message_erreur");

// The transient messages and failures shown, kept as they are made: raising or
// replacing them never walks a window's widgets, some of which may be in the
// middle of being destroyed when a hover asks (a box deleted under the pointer).
QList<QPointer<QWidget>> &messages_montres()
{
    static QList<QPointer<QWidget>> messages;
    return messages;
}

void inscrit_message(QWidget *message)
{
    QList<QPointer<QWidget>> &messages = messages_montres();
    messages.removeIf([](const QPointer<QWidget> &m) { return m.isNull(); });
    messages.append(message);
}

// The messages of `parent`'s window that are still there.
QList<QWidget *> messages_de(const QWidget *parent)
{
    QList<QWidget *> r;
    const QWidget *fenetre = parent->window();
    for (const QPointer<QWidget> &m : std::as_const(messages_montres()))
        if (m && m->window() == fenetre)
            r.append(m);
    return r;
}

// One message at a time on a window: a new transient message or failure
// replaces the transient message and the failure shown, which it would
// otherwise be drawn over.
void retire_messages(QWidget *parent)
{
    if (!parent)
        return;
    for (QWidget *ancien : messages_de(parent)) {
        if (auto *panneau = qobject_cast<PanneauClic *>(ancien)) {
            // A hidden failure is already being closed.
            if (panneau->isVisible())
                panneau->ferme();
        } else {
            ancien->hide();
            ancien->deleteLater();
        }
    }
}
} // namespace

bool touche_efface_refus(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return false;
    default:
        return true;
    }
}

namespace {

// Watches the whole application for the user's next action on behalf of a
// refusal, its child: it goes with it.
class JusquALAction : public QObject
{
public:
    explicit JusquALAction(QWidget *message) : QObject(message), m_message(message)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        const bool agit = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick
            || (t == QEvent::KeyPress && touche_efface_refus(static_cast<QKeyEvent *>(event)));
        if (agit && m_message) {
            QCoreApplication::instance()->removeEventFilter(this);
            m_message->hide();
            m_message->deleteLater();
        }
        return QObject::eventFilter(objet, event);
    }

private:
    QWidget *m_message;
};

} // namespace

void jusqu_a_l_action(QWidget *message)
{
    if (message)
        new JusquALAction(message);
}

// A transient message replaces the transient message and the failure shown
// on the same window.
QLabel *message_transitoire(QWidget *parent, const QString &texte, const QString &couleur_texte,
                            const QString &couleur_fond, const QFont &police, QPoint position, int millisecondes)
{
    retire_messages(parent);
    auto *label = new QLabel(texte, parent);
    label->setObjectName(QStringLiteral("message_transitoire"));
    label->setFont(police);
    label->setStyleSheet(style_couleurs(couleur_texte, couleur_fond));
    label->adjustSize();
    label->move(position);
    label->show();
    label->raise();
    inscrit_message(label);
    QPointer<QLabel> garde(label);
    QTimer::singleShot(Pause::duree(millisecondes), label, [garde] {
        if (garde)
            garde->deleteLater();
    });
    return label;
}

// A panel closed by a click closes the one shown on the same window.
PanneauClic::PanneauClic(QWidget *parent, const QList<LignePanneau> &lignes, const QString &couleur_fond,
                         const QString &bordure, int epaisseur_bordure, int largeur_en_caracteres,
                         Qt::Alignment alignement)
    : QFrame(parent)
{
    // One message closed by a click at a time on a window: the one shown is
    // closed, so that the new one is never drawn over it.
    if (parent)
        for (PanneauClic *ancien : parent->window()->findChildren<PanneauClic *>())
            if (ancien != this && ancien->isVisible())
                ancien->ferme();
    setObjectName(QStringLiteral("panneau_clic"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("PanneauClic { background-color: %1; border: %2px %3 %4; }")
                      .arg(hex_x11(couleur_fond))
                      .arg(epaisseur_bordure)
                      .arg(bordure, hex_x11(QStringLiteral("grey60"))));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(epaisseur_bordure + 2, epaisseur_bordure + 2, epaisseur_bordure + 2,
                               epaisseur_bordure + 2);
    layout->setSpacing(0);
    for (const LignePanneau &ligne : lignes) {
        auto *label = new QLabel(ligne.texte, this);
        label->setFont(ligne.police);
        label->setStyleSheet(style_couleurs(ligne.couleur, couleur_fond)
                             + (ligne.retrait > 0 ? QStringLiteral("padding-left: %1px;").arg(ligne.retrait) : QString()));
        label->setAlignment(alignement);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (largeur_en_caracteres > 0)
            label->setMinimumWidth(largeur_caracteres(ligne.police, largeur_en_caracteres));
        layout->addWidget(label);
    }
    adjustSize();
}

void PanneauClic::centre_sur_ecran()
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    QPoint centre((ecran.width() - width()) / 2, (ecran.height() - height()) / 2);
    if (parentWidget())
        centre = parentWidget()->mapFromGlobal(centre);
    move(centre);
}

void PanneauClic::ferme()
{
    hide();
    Q_EMIT fermeture();
    deleteLater();
}

void PanneauClic::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    ferme();
}

void PanneauClic::ferme_a_tout_clic()
{
    if (m_tout_clic)
        return;
    m_tout_clic = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool PanneauClic::eventFilter(QObject *objet, QEvent *event)
{
    // A press on the panel itself is its own click (mousePressEvent).
    if (m_tout_clic && event->type() == QEvent::MouseButtonPress && objet != this && isVisible()) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_tout_clic = false;
        ferme();
    }
    return QFrame::eventFilter(objet, event);
}

PanneauClic *panneau_aide(QWidget *parent, const QList<LignePanneau> &lignes)
{
    auto *panneau = new PanneauClic(parent, lignes, QStringLiteral("ivory"), QStringLiteral("groove"), 3, 69);
    panneau->setObjectName(QStringLiteral("panneau_aide"));
    panneau->centre_sur_ecran();
    panneau->show();
    panneau->raise();
    return panneau;
}

void echap_repond(QWidget *boite, QAbstractButton *non)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), boite), &QShortcut::activated, non,
                     &QAbstractButton::click, Qt::QueuedConnection);
}

QFont police_erreur() { return Polices::police(QStringLiteral("arial"), 14, true); }

QStringList lignes_ajustees(const QString &texte, const QFont &police, int largeur)
{
    const QFontMetrics fm(police);
    QStringList lignes;
    for (const QString &ligne : texte.split(QLatin1Char('\n'))) {
        QString reste = ligne;
        while (fm.horizontalAdvance(reste) > largeur && reste.size() > 1) {
            // The longest head that fits, cut at its last blank or after its
            // last separator, else where it fits.
            int n = 1;
            while (n < reste.size() && fm.horizontalAdvance(reste.left(n + 1)) <= largeur)
                ++n;
            const int blanc = reste.lastIndexOf(QLatin1Char(' '), n);
            const int barre = std::max(reste.lastIndexOf(QLatin1Char('/'), n - 1),
                                       reste.lastIndexOf(QLatin1Char('\\'), n - 1));
            int coupe = std::max(blanc, barre > 0 ? barre + 1 : -1);
            if (coupe <= 0)
                coupe = n;
            lignes.append(reste.left(coupe));
            reste = reste.mid(coupe);
            if (reste.startsWith(QLatin1Char(' ')))
                reste = reste.mid(1);
        }
        lignes.append(reste);
    }
    return lignes;
}

QString texte_sur_largeur(const QString &texte, const QFont &police, int largeur)
{
    return lignes_ajustees(texte, police, largeur).join(QLatin1Char('\n'));
}

void place_note(QLabel *note, QPoint ou)
{
    const QWidget *fenetre = note->parentWidget();
    note->adjustSize();
    const int droite = fenetre ? fenetre->width() - 4 : ou.x() + note->width();
    if (ou.x() + note->width() > droite) {
        const QFontMetrics fm(note->font());
        int texte = 0;
        for (const QString &ligne : note->text().split(QLatin1Char('\n')))
            texte = std::max(texte, fm.horizontalAdvance(ligne));
        const int bords = note->width() - texte;
        const int largeur = std::max(droite - ou.x(), largeur_caracteres(note->font(), 24)) - bords;
        note->setText(texte_sur_largeur(note->text(), note->font(), largeur));
        note->adjustSize();
    }
    note->move(std::max(0, std::min(ou.x(), droite - note->width())), ou.y());
}

void messages_au_dessus(QWidget *fenetre)
{
    for (QWidget *message : messages_de(fenetre))
        if (message->isVisible())
            message->raise();
}

PanneauClic *affiche_erreur(QWidget *parent, const QString &message)
{
    const QFont police = police_erreur();
    // The panel's frame and a margin on each side, within the owner's window.
    int largeur = QGuiApplication::primaryScreen()->geometry().width() - 60;
    if (parent)
        largeur = std::min(largeur, parent->window()->width() - 40);
    QList<LignePanneau> lignes;
    for (const QString &ligne : lignes_ajustees(message, police, std::max(300, largeur)))
        lignes.append({ligne, QStringLiteral("red"), police});
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("grey20"), police});
    retire_messages(parent);
    auto *panneau = new PanneauClic(parent, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 2, 0,
                                    Qt::AlignCenter);
    panneau->setObjectName(MESSAGE_ERREUR);
    panneau->centre_sur_ecran();
    panneau->show();
    panneau->raise();
    inscrit_message(panneau);
    qWarning("%s", qPrintable(message));
    return panneau;
}
