#pragma once
// The binding of a record class, declared for headers that only name it:
// the binding itself (Binding.h) is heavy, and few files need more.
namespace engine::nrbf {

template <class R>
class RecordBinding;

}  // namespace engine::nrbf
