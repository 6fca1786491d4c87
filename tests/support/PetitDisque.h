#pragma once

#include <QString>

// A small tmpfs mounted over a folder for the life of the object, where the
// machine lets the test mount one (it takes an administrator): a real disk
// that fills up. Unmounted at the end, whatever the test left on it.
class PetitDisque
{
public:
    // `options` as mount(8) takes them, "size=64k" for instance.
    PetitDisque(const QString &point, const char *options);
    ~PetitDisque();
    PetitDisque(const PetitDisque &) = delete;
    PetitDisque &operator=(const PetitDisque &) = delete;

    bool monte() const { return m_monte; }
    // Fills the disk with one file (`bourrage` at its root), then frees
    // `pages_libres` pages of 4 KiB of it; false when the file can't be made.
    bool laisse_libres(int pages_libres) const;

private:
    QString m_point;
    bool m_monte = false;
};
