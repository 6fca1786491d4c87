#pragma once

#include "printing/DocumentImprimante.h"

// A document that keeps the job it is handed instead of printing it.
class DocumentEnregistre final : public DocumentImprimante
{
public:
    explicit DocumentEnregistre(OptionsDocument options = {}) : DocumentImprimante(std::move(options)) {}

    int travaux = 0;                // jobs handed over
    QList<PageImprimee> imprimees;  // the last one

protected:
    void imprime(const QList<PageImprimee> &pages, const QString &) override
    {
        ++travaux;
        imprimees = pages;
    }
};
