#include "common/ApplicationCarreau.h"

#include "common/Erreur.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

QString cause(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const CarreauError &erreur) {
        return erreur.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("la mémoire de l'ordinateur ne suffit pas");
    } catch (const std::exception &erreur) {
        return QString::fromLocal8Bit(erreur.what());
    } catch (...) {
        return QStringLiteral("erreur inconnue");
    }
}

std::function<void(const QString &)> &montre_message()
{
    static std::function<void(const QString &)> montre;
    return montre;
}

// Set once the last message is under way: from then on only the box runs.
// Read by notify() on every thread that delivers events.
std::atomic<bool> arret_en_cours{false};
QPointer<QWidget> boite_du_dernier_message;

bool dans_la_boite(const QObject *objet)
{
    const QWidget *boite = boite_du_dernier_message.data();
    for (; objet; objet = objet->parent())
        if (objet == boite)
            return true;
    return false;
}

// Whether `objet` is the program's own: a widget (or what hangs from one)
// other than the box, an object of a class of this program, a timer of its
// own, or what hangs from the application or a thread, which are the contexts
// of calls and single shots armed without one. Qt's own objects (the
// platform's, the animations') keep running, so that the box is drawn and
// answers.
bool objet_du_programme(const QObject *objet)
{
    if (dans_la_boite(objet))
        return false;
    for (const QObject *o = objet; o; o = o->parent()) {
        if (o->isWidgetType() || o == QCoreApplication::instance() || qobject_cast<const QThread *>(o))
            return true;
        const char *classe = o->metaObject()->className();
        if (classe[0] != 'Q')
            return true;
    }
    return objet->parent() == nullptr
        && (qobject_cast<const QTimer *>(objet) || qstrcmp(objet->metaObject()->className(), "QSingleShotTimer") == 0);
}

bool evenement_de_saisie(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// While the last message shows: what would run the program's code (its
// timers, queued calls, deletions, input) is dropped.
bool retenu_pendant_l_arret(const QObject *destinataire, const QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::DeferredDelete:
        return objet_du_programme(destinataire);
    default:
        return evenement_de_saisie(evenement->type()) && destinataire->isWidgetType()
            && !dans_la_boite(destinataire);
    }
}

} // namespace

void ApplicationCarreau::installeMessage(std::function<void(const QString &)> montre)
{
    montre_message() = std::move(montre);
}

bool ApplicationCarreau::notify(QObject *destinataire, QEvent *evenement)
{
    if (arret_en_cours && retenu_pendant_l_arret(destinataire, evenement))
        return true;
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (...) {
        arrete_sur(std::current_exception());
    }
}

void ApplicationCarreau::arrete_sur(std::exception_ptr e)
{
    const QString texte = cause(e);
    qCritical("Erreur inattendue : %s", qPrintable(texte));
    // The message's own event loop may meet the fault again: it is told once,
    // and the process ends there.
    if (arret_en_cours.exchange(true))
        std::_Exit(1);
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        fenetre->hide();
    const QString message = QStringLiteral("Une erreur inattendue est survenue : %1\n\nCarreau se ferme sans rien "
                                           "enregistrer de plus. Ce qui est enregistré est conservé ; un changement "
                                           "en cours sera repris ou annulé au prochain démarrage.")
                                .arg(texte);
    if (montre_message()) {
        montre_message()(message);
    } else {
        QMessageBox boite(QMessageBox::Critical, QStringLiteral("Carreau"), message);
        boite_du_dernier_message = &boite;
        boite.exec();
    }
    // Every handler below this one (a nested loop waiting) would go on:
    // nothing of them runs, no destructor either.
    std::_Exit(1);
}
