/*
 * Registers a MAC address lookup that returns one fallback text whether the source is absent or
 * gives no value.
 */
#include "social/find_mac_class.h"

#include "platform/engine/registry.h"
#include "platform/services/mac_address.h"

REGISTER_TYPE(FindMACClass) {
  type.StaticOp("GetMACAddress", &FindMACClass::GetMACAddress);
}

std::string FindMACClass::GetMACAddress() {
  MacAddressSource* source = MacAddressSource::Find();
  if (!source) return kNoAddress;
  return source->GetMacAddress().value_or(kNoAddress);
}
