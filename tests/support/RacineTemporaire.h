#pragma once

#include "common/Paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test whose data root is a fresh temporary folder, removed afterwards.
class RacineTemporaire : public ::testing::Test
{
public:
    // Where the folder lies. A crash test's kills keep what was written in
    // the page cache, so durability is not what it checks: it may put its
    // hundreds of reopenings in memory (tmpfs) where there is one.
    enum class Support { Disque, Memoire };

protected:
    explicit RacineTemporaire(Support support = Support::Disque);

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

// The whole content of a file; "<absent>" when it cannot be read.
QByteArray contenuFichier(const QString &chemin);

// Whether the file at `chemin` records other files as a writer left them
// (their size, times and inode, which two runs never give alike): the
// records of the name index files and of the federal bank found sound,
// written after a change of the banks.
bool releve_de_fichiers(const QString &chemin);

// A test with a competition folder P (created, empty) under its temporary root.
class ConcoursTemporaire : public RacineTemporaire
{
protected:
    using RacineTemporaire::RacineTemporaire;
    void SetUp() override;
    QString P;
};
