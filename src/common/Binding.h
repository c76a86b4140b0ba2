#pragma once

#include <functional>
#include <utility>

namespace pvx {

// A read-write handle on a value someone else owns (a sheet's presentation flag, a card's collapse
// flag), so a view can read and write it without knowing its owner.
template<typename T>
class Binding
{
public:
    Binding(std::function<T()> get, std::function<void(T)> set) : m_get(std::move(get)), m_set(std::move(set)) {}

    T get() const { return m_get(); }
    void set(T value) const { m_set(std::move(value)); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
};

}  // namespace pvx
