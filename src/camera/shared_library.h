#pragma once

#include <string>

// A shared library loaded at run time, unloaded when the object goes.
class SharedLibrary {
  public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False when the library cannot be loaded; an earlier one is unloaded first.
    bool Load(const std::string& path);
    bool Loaded() const { return handle_ != nullptr; }
    // The loader's handle, null when nothing is loaded.
    void* Handle() const { return handle_; }
    // The address of an exported name, or null.
    void* Symbol(const char* name) const;

  private:
    void Unload();

    void* handle_ = nullptr;
};
