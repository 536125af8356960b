#pragma once
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// A list that owns its elements and reads like a list of pointers: indexing and iteration give
// T*. Destroying the list, clear and removeAt destroy elements from the back, each taken out of
// the list before it is destroyed, so an element's destructor sees only live neighbours in it.
template <class T>
class TOwnedList {
    using Items = std::vector<std::unique_ptr<T>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T *;
        using difference_type = std::ptrdiff_t;
        using pointer = T *const *;
        using reference = T *;

        const_iterator() = default;
        explicit const_iterator(typename Items::const_iterator it) : It(it) {}
        T *operator*() const { return It->get(); }
        T *operator[](difference_type n) const { return It[n].get(); }
        const_iterator &operator++()
        {
            ++It;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(It++); }
        const_iterator &operator--()
        {
            --It;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(It--); }
        const_iterator &operator+=(difference_type n)
        {
            It += n;
            return *this;
        }
        const_iterator &operator-=(difference_type n)
        {
            It -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.It - b.It; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.It == b.It; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.It <=> b.It; }

    private:
        typename Items::const_iterator It;
    };
    using iterator = const_iterator;

    TOwnedList() = default;
    TOwnedList(const TOwnedList &) = delete;
    TOwnedList &operator=(const TOwnedList &) = delete;
    ~TOwnedList() { clear(); }

    T *operator[](qsizetype i) const { return Elements[size_t(i)].get(); }
    T *at(qsizetype i) const { return (*this)[i]; }
    // The element at i, none when i is out of range.
    T *value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : nullptr; }
    T *first() const { return Elements.front().get(); }
    T *last() const { return Elements.back().get(); }
    qsizetype size() const { return qsizetype(Elements.size()); }
    bool isEmpty() const { return Elements.empty(); }
    const_iterator begin() const { return const_iterator(Elements.begin()); }
    const_iterator end() const { return const_iterator(Elements.end()); }

    qsizetype indexOf(const T *element) const
    {
        for (size_t i = 0; i < Elements.size(); ++i)
            if (Elements[i].get() == element)
                return qsizetype(i);
        return -1;
    }
    bool contains(const T *element) const { return indexOf(element) >= 0; }

    // Takes ownership; the element, for the caller's convenience.
    T *append(std::unique_ptr<T> element)
    {
        Elements.push_back(std::move(element));
        return Elements.back().get();
    }
    T *insert(qsizetype i, std::unique_ptr<T> element)
    {
        return Elements.insert(Elements.begin() + i, std::move(element))->get();
    }
    // Gives up the element at i to the caller.
    std::unique_ptr<T> takeAt(qsizetype i)
    {
        std::unique_ptr<T> taken = std::move(Elements[size_t(i)]);
        Elements.erase(Elements.begin() + i);
        return taken;
    }
    // Gives up that element; none when the list does not hold it.
    std::unique_ptr<T> take(const T *element)
    {
        const qsizetype i = indexOf(element);
        return i < 0 ? nullptr : takeAt(i);
    }
    void removeAt(qsizetype i) { takeAt(i).reset(); }
    void clear()
    {
        while (!Elements.empty()) {
            std::unique_ptr<T> last = std::move(Elements.back());
            Elements.pop_back();
            last.reset();
        }
    }
    void swap(TOwnedList &other) noexcept { Elements.swap(other.Elements); }

private:
    Items Elements;
};
