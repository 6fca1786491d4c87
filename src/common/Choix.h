#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The questions of several answers, one button each, beside the yes/no
// questions of common/Confirmation.h, so that tests can answer them too.
namespace Confirmation {

// Asks `question` in a modal box, unless a test answer is installed: the
// index of the answer clicked; 0 when the box is closed without an answer,
// so the first answer is the one that changes nothing.
int choix(QWidget *parent, const QString &titre, const QString &question, const QStringList &reponses);

// Tests: the questions are answered by `reponse` (it receives the question
// and gives the index of the answer); nullptr asks the organizer again.
void installeChoix(std::function<int(const QString &question)> reponse);

} // namespace Confirmation
