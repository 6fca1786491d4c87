#pragma once

#include "support/EcranTemporaire.h"
#include "support/FileCupsPrivee.h"

#include <QAction>
#include <QString>
#include <memory>

// A window test of competition 1 of "CLASSIQUE" (dated 02/09/2024) that
// prints on a private print queue, the default printer.
class EcranAvecFile : public EcranTemporaire
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Triggers the menu entry `action` of `fenetre`.
    static void declenche(QWidget *fenetre, const QString &action);
    // The lines of the error message shown on `fenetre`; empty when none.
    static QString message_erreur(const QWidget *fenetre);

    QString P;
    std::unique_ptr<FileCupsPrivee> file;
};
