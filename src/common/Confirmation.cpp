#include "common/Confirmation.h"

#include <QMessageBox>
#include <QPushButton>

namespace Confirmation {

namespace {
std::function<bool(const QString &)> &reponseInstallee()
{
    static std::function<bool(const QString &)> reponse;
    return reponse;
}
} // namespace

bool demande(QWidget *parent, const QString &titre, const QString &question)
{
    if (reponseInstallee())
        return reponseInstallee()(question);
    QMessageBox boite(QMessageBox::Question, titre, question, QMessageBox::NoButton, parent);
    QPushButton *oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.exec();
    return boite.clickedButton() == oui;
}

void installeReponse(std::function<bool(const QString &)> reponse) { reponseInstallee() = std::move(reponse); }

} // namespace Confirmation
