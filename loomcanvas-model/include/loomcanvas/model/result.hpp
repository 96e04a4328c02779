#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace loomcanvas::model {

// The one-line English text of a failure that outside input can cause.
struct Error {
    std::string text;
};

// A value or the error text that explains why there is none. Failures that
// come from files, hosts or users travel as values, never as exceptions.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_value(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    [[nodiscard]] T& value() & { return std::get<0>(m_value); }
    [[nodiscard]] const T& value() const& { return std::get<0>(m_value); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(m_value)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only valid when !ok().
    [[nodiscard]] const std::string& error() const { return std::get<1>(m_value).text; }

private:
    std::variant<T, Error> m_value;
};

// Success or an error text.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    [[nodiscard]] bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only valid when !ok().
    [[nodiscard]] const std::string& error() const { return m_error->text; }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;

}  // namespace loomcanvas::model
