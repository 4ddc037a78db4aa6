// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Response tables: which member function of a window class answers which
// command id (and, for controls, which notification). A table is a constant
// expression: a member of the wrong signature does not compile, and neither
// does a table that names the same id and notification twice.
//
//   TResponse MyDlg::FindResponse(int id, TNotification code) {
//       static constexpr auto table = ResponseTable<MyDlg>({
//           {30037, &MyDlg::CmStart},
//           {30102, &MyDlg::CmTakeEntry, TNotification::SelChange},
//       });
//       return table.FindOr<TDialog>(*this, id, code); // this table, else the base's
//   }

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

class TCommandEnabler;

// What happened to the control (or menu item) with the id.
enum class TNotification {
    Command,   // menu item, accelerator, toolbar button, push/check/radio button clicked
    SelChange, // list box selection changed by the user
};

using TResponse = std::function<void()>;
using TEnabler = std::function<void(TCommandEnabler&)>;

template <class D> struct TCommandEntry {
    int id;
    void (D::*handler)();
    TNotification code = TNotification::Command;
};

template <class D> struct TEnablerEntry {
    int id;
    void (D::*enabler)(TCommandEnabler&);
};

// The first answer that exists: this class's own, else its base's.
template <class F, class Fallback> F Or(F found, Fallback&& base) {
    return found ? found : std::forward<Fallback>(base)();
}

namespace response_detail {

[[noreturn]] inline void DuplicateEntry() {
    // Reached only while a table is checked at compile time.
    throw "a response table names the same id twice";
}

template <class Entry> constexpr bool SameKey(const Entry& a, const Entry& b) {
    if constexpr (requires { a.code; }) {
        return a.id == b.id && a.code == b.code;
    } else {
        return a.id == b.id;
    }
}

} // namespace response_detail

template <class Entry, std::size_t N> class TTable {
public:
    consteval explicit TTable(const Entry (&entries)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (response_detail::SameKey(entries[i], entries[j])) {
                    response_detail::DuplicateEntry();
                }
            }
            entries_[i] = entries[i];
        }
    }

    template <class D>
    TResponse Find(D& target, int id, TNotification code = TNotification::Command) const requires
        requires(Entry e) {
        e.handler;
    }
    {
        for (const Entry& e : entries_) {
            if (e.id == id && e.code == code) {
                return [&target, h = e.handler] { (target.*h)(); };
            }
        }
        return {};
    }

    // The answer of this table, else that of the class Base that target's
    // class derives from: the usual end of a FindResponse.
    template <class Base, class D>
    TResponse FindOr(D& target, int id, TNotification code) const requires requires(Entry e) {
        e.handler;
    }
    {
        return Or(Find(target, id, code), [&] { return target.Base::FindResponse(id, code); });
    }

    template <class D> TEnabler FindEnabler(D& target, int id) const requires requires(Entry e) {
        e.enabler;
    }
    {
        for (const Entry& e : entries_) {
            if (e.id == id) {
                return [&target, h = e.enabler](TCommandEnabler& ce) { (target.*h)(ce); };
            }
        }
        return {};
    }

    // The same for enablers.
    template <class Base, class D>
    TEnabler FindEnablerOr(D& target, int id) const requires requires(Entry e) {
        e.enabler;
    }
    {
        return Or(FindEnabler(target, id), [&] { return target.Base::FindEnabler(id); });
    }

private:
    std::array<Entry, N> entries_{};
};

template <class D, std::size_t N>
consteval TTable<TCommandEntry<D>, N> ResponseTable(const TCommandEntry<D> (&entries)[N]) {
    return TTable<TCommandEntry<D>, N>(entries);
}

template <class D, std::size_t N>
consteval TTable<TEnablerEntry<D>, N> EnablerTable(const TEnablerEntry<D> (&entries)[N]) {
    return TTable<TEnablerEntry<D>, N>(entries);
}
