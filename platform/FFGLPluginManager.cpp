/*
 * Keeps parameter records in registration order and finds them by a linear search on their ID, so
 * lookups do not depend on IDs being dense or sorted. The setters that amend a record find it the
 * same way and do nothing for an unknown ID.
 */
#include "FFGLPluginManager.h"

#include <algorithm>

const ParamInfo* CFFGLPluginManager::GetParamInfo(unsigned int id) const {
  for (const auto& param : params)
    if (param.id == id) return &param;
  return nullptr;
}

ParamInfo* CFFGLPluginManager::FindParam(unsigned int id) {
  // The record lives in the non-const vector, so a write through this pointer reaches it.
  return const_cast<ParamInfo*>(GetParamInfo(id));
}

bool CFFGLPluginManager::IsTextParameter(unsigned int id) const {
  const ParamInfo* param = GetParamInfo(id);
  // File parameters answer true as well as text parameters; an unknown ID answers false.
  return param && (param->type == FF_TYPE_TEXT || param->type == FF_TYPE_FILE);
}

void CFFGLPluginManager::SetParamInfo(unsigned int id, const char* name, unsigned int type,
                                      float defaultValue) {
  ParamInfo param;
  param.id = id;
  param.name = name;
  param.type = type;
  // For example, 1.5 becomes 1.0 and -0.2 becomes 0.0; other types keep their default as given.
  param.defaultValue =
      type == FF_TYPE_STANDARD ? std::clamp(defaultValue, 0.0f, 1.0f) : defaultValue;
  params.push_back(std::move(param));
}

void CFFGLPluginManager::SetOptionParamInfo(unsigned int id, const char* name, unsigned int count,
                                            float defaultValue) {
  SetParamInfo(id, name, FF_TYPE_OPTION, defaultValue);
  // back() is the record just appended. Each element's value starts as its index, and
  // SetParamElementInfo fills in the names later.
  params.back().elements.resize(count);
  for (unsigned int i = 0; i < count; ++i) params.back().elements[i].value = static_cast<float>(i);
}

void CFFGLPluginManager::SetParamElementInfo(unsigned int id, unsigned int element,
                                             const char* name, float value) {
  ParamInfo* param = FindParam(id);
  // An element beyond the count given to SetOptionParamInfo is dropped, so the list must be sized
  // first.
  if (!param || element >= param->elements.size()) return;
  param->elements[element] = {name, value};
}

void CFFGLPluginManager::SetParamGroup(unsigned int id, const char* group) {
  if (ParamInfo* param = FindParam(id)) param->group = group;
}
