#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The characters no bank field holds, whichever way a player comes in (the
// federation import, the workbook restore): the control characters, C0
// (tab and line breaks included) and C1.
bool est_controle(QChar c);

// `texte` without its control characters and without a surrogate half that
// has lost its other half (it cannot be written to the bank's files);
// `retires` is set when something was taken out.
QString texte_pour_banque(QStringView texte, bool *retires = nullptr);
