#pragma once

// Sets a system parameter while it lives.
template <typename T>
struct ParamScope {
    T &Param;
    T Saved;
    ParamScope(T &param, T value) : Param(param), Saved(param) { Param = value; }
    ~ParamScope() { Param = Saved; }
};
