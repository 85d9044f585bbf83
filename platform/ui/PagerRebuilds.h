#pragma once

#include <cstdint>
#include <optional>

namespace platform {

/// When the carousel of a pager reports the reader's page changes. Each rebuild of its pages (the
/// model moved) has a number and a wait of its own on the frame clock until the carousel has
/// laid the new pages out; while the newest has not settled, the carousel's page changes are its
/// own scrolls, not the reader's. The wait of an earlier rebuild still running ends nothing (the
/// newest may not be laid out yet), and a page change the reader made before a later rebuild
/// turns nothing (it named a neighbour of the pages before). Main thread only.
class PagerRebuilds {
public:
    /// A rebuild starts: its number. Page changes are not the reader's until it settles.
    std::uint64_t begin();
    /// Whether that rebuild is the newest: its wait goes on, its page change may turn the pager.
    bool newest(std::uint64_t rebuild) const { return rebuild == mNewest; }
    /// That rebuild's pages are laid out: page changes are the reader's again if it is the newest.
    void settled(std::uint64_t rebuild);
    bool settling() const { return mSettling; }
    /// A page change reported now, taken as the reader's: the rebuild whose pages it names, to be
    /// the newest still when the swipe is made; none while a rebuild settles.
    std::optional<std::uint64_t> readerChange() const;

private:
    std::uint64_t mNewest = 0;
    bool mSettling = false;
};

}  // namespace platform
