#include "common/ApplicationCarreau.h"

#include "common/Erreur.h"

#include <QMessageBox>
#include <QWidget>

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

} // namespace

bool ApplicationCarreau::notify(QObject *destinataire, QEvent *evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (...) {
        arrete_sur(std::current_exception());
        return false;
    }
}

void ApplicationCarreau::arrete_sur(std::exception_ptr e)
{
    // The message's own event loop may meet the fault again: it is told once.
    static bool deja = false;
    const QString texte = cause(e);
    qCritical("Erreur inattendue : %s", qPrintable(texte));
    if (deja)
        return;
    deja = true;
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        fenetre->hide();
    QMessageBox::critical(nullptr, QStringLiteral("Carreau"),
                          QStringLiteral("Une erreur inattendue est survenue : %1\n\nCarreau se ferme sans rien "
                                         "enregistrer de plus. Ce qui est enregistré est conservé ; un changement en "
                                         "cours sera repris ou annulé au prochain démarrage.")
                              .arg(texte));
    QCoreApplication::exit(1);
}
