#pragma once

#include "common/Paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test whose data root is a fresh temporary folder, removed afterwards.
class RacineTemporaire : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString racine() const { return m_dir.path(); }
    const Paths &paths() const { return Paths::current(); }
    // Writes `contenu` to a file under the root (parent folders created).
    QString ecritFichier(const QString &relatif, const QByteArray &contenu) const;

private:
    QTemporaryDir m_dir;
    Paths m_precedent;
};

// Path of a fixture file under tests/fixtures.
QString fixture(const QString &relatif);

// The bytes of a file (empty when it cannot be read).
QByteArray contenuFichier(const QString &chemin);

// A test with a competition folder P (created, empty) under its temporary root.
class ConcoursTemporaire : public RacineTemporaire
{
protected:
    void SetUp() override;
    QString P;
};
